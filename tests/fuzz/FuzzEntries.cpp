/*
 * Turns raw fuzz bytes into the form each way in expects (text, a settings file, a registry value,
 * a video file), runs the real code on it and checks the outcome with require(). A broken property
 * aborts the process, since that is how libFuzzer and the replay run notice it. A refusal is a
 * valid outcome where the code allows one: overflow error 6 for numbers, a reason text for videos.
 * The argument and settings entries build a fresh ShowHarness for each input, while the video
 * entry reuses one folder for the whole process.
 */
#include "fuzz/FuzzEntries.h"

#include "options/Einst.h"
#include "runtime/controls/CommandButton.h"
#include "runtime/media/VideoDecoder.h"
#include "runtime/program/Conversions.h"
#include "runtime/program/RuntimeError.h"
#include "show/SystemQueries.h"
#include "show/TavoForm.h"
#include "support/ShowHarness.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace FuzzEntries {

namespace {

// A property every input must keep; its failure is a finding.
void require(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}

// Malformed UTF-8 becomes replacement characters, so any bytes give a usable string. The explicit
// size keeps zero bytes inside the text instead of ending it there.
QString text(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The file is flushed and closed when it goes out of scope, so the code under test can open the
// path as soon as this returns.
void writeFile(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the input file can be written");
    file.write(reinterpret_cast<const char*>(data), qint64(size));
}

// Either the result lies within one half of the value or the conversion throws error 6; any other
// error number aborts. For 2.5 both 2 and 3 pass, so the direction of a tie is left open here.
template <typename Integer>
void checkRounding(Integer (*convert)(double), double value)
{
    try {
        const Integer rounded = convert(value);
        require(std::fabs(double(rounded) - value) <= 0.5, "an integer conversion rounds to a neighbour");
    } catch (const RuntimeError& error) {
        require(error.number() == 6, "an integer out of range is an overflow");
    }
}

} // namespace

void conversions(const uint8_t* data, size_t size)
{
    const QString input = text(data, size);
    const double value = Conversions::Val(input);
    // Checked before the roundings because every comparison with NaN is false, which would blame
    // the integer conversion instead of Val.
    require(!std::isnan(value), "a text never reads as NaN");
    checkRounding(&Conversions::CInt, value);
    checkRounding(&Conversions::CLng, value);
    try {
        const QString digits = Conversions::Format(value, u"000");
        require(digits.size() >= 3, "a zero pattern gives at least its digits");
        // Stricter than checkRounding: in the default rounding mode nearbyint takes a tie to the
        // even neighbour, so 2.5 must read back as 2 and 3.5 as 4.
        require(Conversions::Val(digits) == std::nearbyint(value), "Format's digits read back as the rounded number");
        // The input now serves as the pattern too. Its result is dropped, as no property is known
        // for an arbitrary pattern beyond not crashing and throwing nothing but error 6.
        Conversions::Format(value, input);
    } catch (const RuntimeError& error) {
        require(error.number() == 6, "a number beyond 64 bits is an overflow");
    }
}

void arguments(const uint8_t* data, size_t size)
{
    ShowHarness run;
    // The show's own start is soaked elsewhere; here it stops at the instance check so
    // each input costs little.
    run.platform.desktop().windowTitles.insert(TavoForm::Caption);
    // Set before start(), so an argument text that names this window can find it.
    run.platform.windowHosts().hostWindows[1234] = QRect(0, 0, 152, 112);
    run.start(text(data, size));
    require(run.forms.all().size() <= 1, "one argument text creates at most one form");
    // A preview or dialog runs a little, then is asked to close as the desktop would.
    run.scheduler.advance(1000);
    // The first second may already have ended the program, and not every argument text leaves a
    // close handler behind, so both are checked before dispatching.
    if (!run.program.ended() && run.platform.process().closeRequestHandler)
        run.program.dispatch(run.platform.process().closeRequestHandler);
    // Gives the close request time to take effect. No property follows, so only a crash or a
    // sanitizer report can fail from here on.
    run.scheduler.advance(1000);
}

void settingsFile(const uint8_t* data, size_t size)
{
    ShowHarness run;
    const QString path = SettingsStore::filePath("Tavorin");
    // Opening a file for writing does not create its folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeFile(path, data, size);
    run.start("/C");
    require(run.forms.einst != nullptr, "any settings file opens the dialog");
    run.forms.einst->findChild<CommandButton*>("OKBUT")->click();
    // The folder is writable, so OK stores the box's value, readable again, and ends.
    require(!run.forms.einst->isLoaded(), "OK stores over any settings file");
    const double stored
        = Conversions::Val(run.program.settings().GetSetting("Tavorin", "ScreenSaver", "Video", "missing"));
    // Compared as numbers, so the spelling of the stored text does not matter.
    require(stored == run.globals.VideoSetting, "OK stores the value the dialog shows");
}

void registryValue(const uint8_t* data, size_t size)
{
    if (size < 4)
        return;
    FakeSystemServices services;
    // Little-endian: the bytes 01 02 00 00 give 0x0201. Each byte is widened to unsigned first,
    // because shifting a promoted int by 24 could reach its sign bit.
    const uint32_t type = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
    const int32_t root = int32_t(0x80000002u);
    // An input of exactly four bytes gives a value with empty data.
    services.registry[FakeSystemServices::registryPath(root, "Software\\Fuzz")]["Value"]
        = { type, QByteArray(reinterpret_cast<const char*>(data + 4), qsizetype(size - 4)) };
    const QString value = SystemQueries::ReadRegValue(services, root, "Software\\Fuzz", "Value");
    require(value.size() <= 255, "a value's text is at most one buffer long");
    require(services.openKeys.empty(), "every opened key is closed again");
}

void videoFile(const uint8_t* data, size_t size)
{
    // One folder serves every input of the process; each input overwrites the same file, and
    // truncation keeps the tail of a longer predecessor out.
    static QTemporaryDir folder;
    const QString path = folder.filePath("Erde.avi");
    writeFile(path, data, size);
    QString error;
    // The earth's box at 15 twips per pixel.
    const QSize box_px(178, 180);
    const std::unique_ptr<VideoDecoder> decoder = VideoDecoder::open(path, box_px, &error);
    if (!decoder) {
        require(!error.isEmpty(), "a refused video gives its reason");
        return;
    }
    require(decoder->frameDuration_ms() >= 1, "a frame lasts at least 1 ms");
    // expandedTo takes the larger width and the larger height, so the box comes back unchanged
    // only if neither side exceeds it: 178 x 100 passes, 200 x 100 gives 200 x 180 and fails.
    require(box_px.expandedTo(decoder->frameSize()) == box_px, "frames fit the box");
    // Eight frames bound the cost of an input; a null frame ends the loop earlier without being a
    // failure.
    for (int i = 0; i < 8; ++i) {
        const QImage frame = decoder->nextFrame();
        if (frame.isNull())
            break;
        require(frame.size() == decoder->frameSize(), "every frame has the frame size");
    }
}

} // namespace FuzzEntries
