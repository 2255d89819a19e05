#pragma once

#include <QString>
#include <exception>

// A run-time error of the show's runtime: an operation that cannot be carried out.
// Handlers do not catch it; the event dispatcher reports it and ends the program.
class RuntimeError : public std::exception {
public:
    static constexpr int Overflow = 6;
    static constexpr int SubscriptOutOfRange = 9;
    static constexpr int InvalidPropertyValue = 380;

    explicit RuntimeError(int number) : m_number(number) {}

    int number() const { return m_number; }
    // "Run-time error '6': Overflow"
    QString report() const;
    const char* what() const noexcept override { return "run-time error"; }

private:
    int m_number;
};
