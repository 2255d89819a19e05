// One libFuzzer target; CHRONIVEX_FUZZ_ENTRY names the entry of FuzzEntries it feeds.
#include "fuzz/FuzzEntries.h"

#include <QApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Widgets need an application; the offscreen one needs no X server.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Dialogs and warnings of Qt would flood the fuzzer's output.
    qputenv("QT_LOGGING_RULES", "*=false");
    static QApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEntries::CHRONIVEX_FUZZ_ENTRY(data, size);
    return 0;
}
