#pragma once

#include <memory>
#include <vector>

class Form;

class TavoForm;
class Einst;
class ControlForm;
class Tour;

// The forms one run of the program may create, each at most once.
class Forms {
public:
    Forms();
    ~Forms();

    std::unique_ptr<TavoForm> tavoForm;
    std::unique_ptr<Einst> einst;
    std::unique_ptr<ControlForm> controlForm;
    // The show playing by itself. NOTE: declared after tavoForm, so that it is destroyed
    // first: it presses keys on tavoForm.
    std::unique_ptr<Tour> tour;

    // The forms created so far.
    std::vector<Form*> all() const;
};
