// The names beside the settings file that a save writes (the lock, the copy of a file that
// needs a look, the new file before its rename) holding what the store did not make there:
// nothing of the user's is written over, a refusal names the file that stands in the way,
// and nothing a save leaves behind stays for good. Each save runs in a child process
// without the superuser's right to ignore permissions, as any other user saves.
#include "support/ChildProcess.h"
#include "support/SettingsFolder.h"

#include <QFileInfo>

#include <cctype>
#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file with a line the store cannot read, so that a save keeps a copy beside it.
const QByteArray Unreadable("; Kommentar\n[Other]\nName=J\xfcrgen\n[ScreenSaver]\nVideo=0\nno equals sign here\n");
const QByteArray Plain("; Kommentar\n[Other]\nName=J\xfcrgen\n[ScreenSaver]\nVideo=0\n");
// A file of the user's outside the settings folder that a neighbour names.
const QByteArray Others("the user's own file, not the settings\n");

QByteArray afterTheSave(QByteArray before) { return before.replace("Video=0", "Video=1"); }

QByteArray bytesOf(const QString& path) { return QFile::encodeName(path); }

// Everything in the folder, hidden files, links and folders too, in order.
std::string namesIn(const QString& folder)
{
    const QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    return QDir(folder).entryList(everything).join(" ").toStdString();
}

struct stat statusOf(const QString& path)
{
    struct stat status {};
    ::lstat(bytesOf(path).constData(), &status);
    return status;
}

struct Neighbour : SettingsStoreFiles {
    using SettingsStoreFiles::config;
    using SettingsStoreFiles::file;
    using SettingsStoreFiles::folder;

    QString lock() const { return file() + ".lock"; }
    QString bad() const { return file() + ".bad"; }
    QString other() const { return config.path() + "/other.txt"; }

    // What a save in a child process without the right to ignore permissions says: "1" or
    // "0" for the save, its reason, a NUL and what it wrote on stderr.
    QByteArray saveAsAnyUser()
    {
        const std::optional<QByteArray> report = reportFromAChild([this] {
            QString why;
            if (!dropTheRightToIgnorePermissions(&why))
                return "S" + why.toUtf8();
            std::FILE* said = std::tmpfile();
            ::dup2(::fileno(said), STDERR_FILENO);
            QString reason;
            const bool saved = save(&reason);
            std::fflush(stderr);
            std::rewind(said);
            char text[4096] = {};
            const size_t length = std::fread(text, 1, sizeof text, said);
            return (saved ? "1" : "0") + reason.toUtf8() + '\0' + QByteArray(text, qsizetype(length));
        });
        return report.value_or("Sthe child process failed");
    }
};

struct NeighbourCase {
    const char* what;
    QByteArray before;
    // Puts the thing in place, in the folder that holds the settings file.
    std::function<bool(const Neighbour&)> make;
    bool saves;
    // What the refusal (or, for a save, the line on stderr) says.
    std::vector<const char*> words;
    // The neighbour afterwards: as it was (same file, same kind), or gone.
    enum { Kept, Removed } neighbour;
    const char* name;
};

bool link(const QString& from, const QString& to)
{
    return ::link(bytesOf(from).constData(), bytesOf(to).constData()) == 0;
}

bool symlink(const QString& target, const QString& name)
{
    return ::symlink(bytesOf(target).constData(), bytesOf(name).constData()) == 0;
}

const NeighbourCase cases[] = {
    { "lock a hard link to the settings file", Plain, [](const Neighbour& n) { return link(n.file(), n.lock()); },
      false, { "Tavorin.ini.lock is not a lock file", "hard link" }, NeighbourCase::Kept, ".lock" },
    { "lock a hard link to another file", Plain, [](const Neighbour& n) { return link(n.other(), n.lock()); }, false,
      { "Tavorin.ini.lock is not a lock file", "hard link" }, NeighbourCase::Kept, ".lock" },
    { "lock a symbolic link to another file", Plain, [](const Neighbour& n) { return symlink(n.other(), n.lock()); },
      false, { "Tavorin.ini.lock is not a lock file", "symbolic link" }, NeighbourCase::Kept, ".lock" },
    // A run with sudo leaves the lock of the superuser behind, which the user may read.
    { "lock of another user, readable", Plain,
      [](const Neighbour& n) {
          writeSettingsFile(n.lock(), "4242\nchronivex\n");
          return QFile::setPermissions(n.lock(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
      },
      true, {}, NeighbourCase::Removed, ".lock" },
    { "lock of another user, unreadable", Plain,
      [](const Neighbour& n) {
          writeSettingsFile(n.lock(), "4242\nchronivex\n");
          return QFile::setPermissions(n.lock(), {});
      },
      false, { "Tavorin.ini.lock: you lack the permission (Permission denied)" }, NeighbourCase::Kept, ".lock" },
    { ".bad a symbolic link to another file", Unreadable,
      [](const Neighbour& n) { return symlink(n.other(), n.bad()); }, true,
      { "Tavorin.ini.bad: it is a symbolic link, which is left alone" }, NeighbourCase::Kept, ".bad" },
    { ".bad a symbolic link to nothing", Unreadable,
      [](const Neighbour& n) { return symlink(n.config.path() + "/nowhere", n.bad()); }, true,
      { "Tavorin.ini.bad: it is a symbolic link" }, NeighbourCase::Kept, ".bad" },
    { ".bad a hard link to another file", Unreadable, [](const Neighbour& n) { return link(n.other(), n.bad()); },
      true, { "Tavorin.ini.bad: it is a second name of another file (a hard link)" }, NeighbourCase::Kept, ".bad" },
    { ".bad a folder", Unreadable,
      [](const Neighbour& n) {
          writeSettingsFile(n.bad() + "/kept.txt", Others);
          return QFileInfo(n.bad()).isDir();
      },
      true, { "Tavorin.ini.bad: it is a folder" }, NeighbourCase::Kept, ".bad" },
};

void PrintTo(const NeighbourCase& c, std::ostream* out) { *out << c.what; }

struct NeighbourTable : Neighbour, ::testing::WithParamInterface<NeighbourCase> {};

TEST_P(NeighbourTable, NothingOfTheUsersIsWrittenOverAndARefusalNamesTheFile)
{
    const NeighbourCase& c = GetParam();
    write(c.before);
    writeSettingsFile(other(), Others);
    ASSERT_TRUE(c.make(*this)) << c.what;
    const QString neighbour = file() + c.name;
    const struct stat made = statusOf(neighbour);
    const struct stat othersMade = statusOf(other());

    const QByteArray report = saveAsAnyUser();
    ASSERT_FALSE(report.startsWith('S')) << report.toStdString();
    const qsizetype end = report.indexOf('\0');
    ASSERT_GT(end, 0);
    const QString said = QString::fromUtf8(c.saves ? report.sliced(end + 1) : report.sliced(1, end - 1));
    std::printf("%s: %s\n", c.saves ? "stderr" : "the refusal", qPrintable(said.trimmed()));
    EXPECT_EQ(report[0], c.saves ? '1' : '0');
    for (const char* words : c.words)
        EXPECT_TRUE(said.contains(words)) << said.toStdString();

    // The settings file byte for byte as before, or the new Video line only; the user's
    // other file untouched.
    EXPECT_EQ(read(file()), c.saves ? afterTheSave(c.before) : c.before);
    EXPECT_EQ(read(other()), Others);
    EXPECT_EQ(statusOf(other()).st_ino, othersMade.st_ino);
    EXPECT_FALSE(QFileInfo::exists(config.path() + "/nowhere"));
    if (c.neighbour == NeighbourCase::Removed) {
        EXPECT_FALSE(QFileInfo::exists(neighbour) || QFileInfo(neighbour).isSymLink());
    } else {
        const struct stat after = statusOf(neighbour);
        EXPECT_EQ(after.st_ino, made.st_ino);
        EXPECT_EQ(after.st_mode, made.st_mode);
        EXPECT_EQ(read(bad() + "/kept.txt"), QFileInfo(bad()).isDir() ? Others : QByteArray());
    }
    // Nothing else is left beside the file.
    QStringList expected { "Tavorin.ini" };
    if (c.neighbour == NeighbourCase::Kept)
        expected.append(QFileInfo(neighbour).fileName());
    expected.sort();
    EXPECT_EQ(namesIn(folder()), expected.join(" ").toStdString());
}

INSTANTIATE_TEST_SUITE_P(BesideTheSettingsFile, NeighbourTable, ::testing::ValuesIn(cases),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 if (std::isalnum(uchar(*c)))
                                     name += *c;
                                 else if (name.empty() || name.back() != '_')
                                     name += '_';
                             return name;
                         });

// A copy of the file that an earlier save kept is a file of the store's own: the next copy
// takes its place.
TEST_F(Neighbour, AnEarlierCopyIsReplacedByTheNewOne)
{
    writeSettingsFile(bad(), "an earlier copy\n");
    write(Unreadable);
    EXPECT_TRUE(save());
    EXPECT_EQ(read(bad()), Unreadable);
    EXPECT_EQ(read(file()), afterTheSave(Unreadable));
}

// A settings file that is a link to a file with a long name (a dotfile manager's): the new
// file written beside that one has a name that fits all the same.
TEST_F(Neighbour, ALinkToAFileWithALongNameIsWrittenThrough)
{
    for (const int length : { 250, 255 }) {
        SCOPED_TRACE(length);
        const QString target = config.path() + "/dotfiles/" + QString(length, u'n');
        writeSettingsFile(target, Plain);
        ASSERT_TRUE(QDir().mkpath(folder()));
        ASSERT_TRUE(symlink(target, file()));
        QString reason;
        EXPECT_TRUE(save(&reason)) << reason.toStdString();
        EXPECT_EQ(read(target), afterTheSave(Plain));
        EXPECT_TRUE(QFileInfo(file()).isSymLink());
        EXPECT_EQ(namesIn(config.path() + "/dotfiles"), std::string(length, 'n'));
        ASSERT_TRUE(QFile::remove(file()));
        ASSERT_TRUE(QFile::remove(target));
    }
}

// A writer killed while it writes the new file leaves that file beside the old one, which
// stays whole. The next save removes it; a new file of a writer that still runs is kept.
TEST_F(Neighbour, ANewFileLeftByAKilledWriterIsRemovedByTheNextSave)
{
    // Large enough that the new file outgrows the size the killed writer may write.
    QByteArray before = Plain;
    before += "; " + QByteArray(64 * 1024, 'x') + '\n';
    write(before);
    const pid_t killed = ::fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        // The system kills a process that writes past its file size limit (SIGXFSZ), here
        // in the middle of the new file, as kill -9 would; no core is written.
        const rlimit small { 4096, 4096 };
        const rlimit none { 0, 0 };
        ::setrlimit(RLIMIT_CORE, &none);
        ::setrlimit(RLIMIT_FSIZE, &small);
        save();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the writer was not killed: " << status;
    EXPECT_EQ(read(file()), before);
    const QString leftover = file() + ".new-" + QString::number(killed);
    EXPECT_TRUE(QFileInfo::exists(leftover)) << namesIn(folder());

    // The same name with the id of a process that still runs: a writer at work.
    const pid_t running = ::fork();
    ASSERT_GE(running, 0);
    if (running == 0) {
        ::pause();
        ::_exit(0);
    }
    const QString atWork = file() + ".new-" + QString::number(running);
    writeSettingsFile(atWork, "being written\n");
    EXPECT_TRUE(save());
    EXPECT_EQ(read(file()), afterTheSave(before));
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_EQ(read(atWork), "being written\n");
    EXPECT_FALSE(QFileInfo::exists(lock()));

    ::kill(running, SIGKILL);
    ::waitpid(running, nullptr, 0);
    EXPECT_TRUE(save());
    EXPECT_EQ(namesIn(folder()), "Tavorin.ini");
}

} // namespace
