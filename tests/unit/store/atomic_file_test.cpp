/*
 * Runs WriteFileAtomically and RemoveStaleTemporaries against a real folder and checks what
 * becomes of symbolic links, permission bits and leftover temporaries. The fixture helpers take
 * names inside the test folder and read the result back from the disk. A temporary is named after
 * its file, with ".tmp-" and a suffix added, and both the leftover listing and the cleanup test
 * depend on that form.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>

#include "store/atomic_file.h"
#include "support/core_fixture.h"

namespace pendulix::testing {
namespace {

class AtomicFileTest : public CoreFixture {
 protected:
  // The error is filled in and then dropped, as these tests judge by the result and the state of
  // the folder.
  bool WriteNew(const QString& name, const QByteArray& bytes, AtomicWriteOptions options = {}) {
    RunError error;
    return WriteFileAtomically(InFolder(name), bytes, options, &error);
  }
  int Mode(const QString& name) const {
    // lstat reports on a link itself, not on its target. The zeroed struct makes a missing file
    // come out as mode 0, which matches no expected mode.
    struct stat st {};
    ::lstat(QFile::encodeName(InFolder(name)).constData(), &st);
    return st.st_mode & 07777;
  }
  QStringList Leftovers() const {
    // Qt lists a link whose target is missing only under the System filter, and dot names only
    // under Hidden.
    return QDir(dir_.path()).entryList({"*.tmp-*"}, QDir::Files | QDir::Hidden | QDir::System);
  }
};

// Links wait at process-id names for both temporaries, the new content's and the backup's. A write
// that opened either name would go through to the victim, so its bytes and its mode must both be
// unchanged.
TEST_F(AtomicFileTest, ALinkPlantedAtAnOldTemporaryNameIsNeverFollowed) {
  WriteFile("victim", "precious");
  for (const QString& planted : {QString("Event.dat.tmp-%1").arg(::getpid()),
                                 QString("Event.dat.bak.tmp-%1").arg(::getpid())}) {
    ASSERT_TRUE(QFile::link(InFolder("victim"), InFolder(planted)));
  }
  WriteFile("Event.dat", "old");
  AtomicWriteOptions options;
  options.keep_backup = true;
  ASSERT_TRUE(WriteNew("Event.dat", "new", options));
  EXPECT_EQ(ReadFile("victim"), "precious");
  EXPECT_EQ(Mode("victim"), 0644);
  EXPECT_EQ(ReadFile("Event.dat"), "new");
  EXPECT_EQ(ReadFile("Event.dat.bak"), "old");
  EXPECT_EQ(Leftovers().size(), 2);  // only the planted links
}

// The chain is work.dat to hop.dat to synced/real.dat. Renaming a temporary over work.dat would
// turn the link into a plain file, so the write and its backup have to happen beside the final
// target.
TEST_F(AtomicFileTest, ALinkedFileStaysALinkAndItsTargetIsWritten) {
  ASSERT_TRUE(QDir().mkpath(InFolder("synced")));
  WriteFile("synced/real.dat", "old");
  ::chmod(QFile::encodeName(InFolder("synced/real.dat")).constData(), 0640);
  // A relative link, through a second link, as users make them.
  ASSERT_EQ(::symlink("synced/real.dat", QFile::encodeName(InFolder("hop.dat")).constData()), 0);
  // A relative target counts from the folder that holds the link, not from the working folder of
  // the process.
  ASSERT_EQ(::symlink("hop.dat", QFile::encodeName(InFolder("work.dat")).constData()), 0);
  AtomicWriteOptions options;
  options.keep_backup = true;
  ASSERT_TRUE(WriteNew("work.dat", "new", options));

  EXPECT_TRUE(QFileInfo(InFolder("work.dat")).isSymLink());
  EXPECT_TRUE(QFileInfo(InFolder("hop.dat")).isSymLink());
  EXPECT_EQ(ReadFile("synced/real.dat"), "new");
  EXPECT_EQ(Mode("synced/real.dat"), 0640);
  EXPECT_EQ(ReadFile("synced/real.dat.bak"), "old");
  EXPECT_FALSE(QFileInfo(InFolder("synced/real.dat.bak")).isSymLink());
  EXPECT_FALSE(QFile::exists(InFolder("work.dat.bak")));

  // A link whose file does not exist yet: the file is made where the link points.
  ASSERT_EQ(::symlink("synced/later.dat", QFile::encodeName(InFolder("later.dat")).constData()), 0);
  ASSERT_TRUE(WriteNew("later.dat", "first"));
  EXPECT_EQ(ReadFile("synced/later.dat"), "first");
  EXPECT_TRUE(QFileInfo(InFolder("later.dat")).isSymLink());

  // A loop of links is an error, not a hang.
  ASSERT_EQ(::symlink("loop.dat", QFile::encodeName(InFolder("loop.dat")).constData()), 0);
  EXPECT_FALSE(WriteNew("loop.dat", "x"));
}

// A new file gets the asked mode less the umask bits: 0666 under 077 gives 0600. An existing
// file's mode overrides both, so 0640 stays 0640 under 077.
TEST_F(AtomicFileTest, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirMode) {
  const struct {
    mode_t umask;
    int asked;
    int existing;  // 0: no file yet
    int expected;
  } cases[] = {
      {022, 0666, 0, 0644},    {077, 0666, 0, 0600},    {002, 0666, 0, 0664},
      {022, 0600, 0, 0600},  // a private file (the password file) stays private
      {077, 0666, 0640, 0640}, {000, 0666, 0604, 0604},
  };
  int n = 0;
  for (const auto& c : cases) {
    const QString name = QString("m%1").arg(n++);
    SCOPED_TRACE(name.toStdString());
    if (c.existing) {
      WriteFile(name, "old");
      ::chmod(QFile::encodeName(InFolder(name)).constData(), c.existing);
    }
    // The umask belongs to the whole process, so it is put back before an assertion can leave the
    // test.
    const mode_t old_mask = ::umask(c.umask);
    AtomicWriteOptions options;
    options.new_file_mode = c.asked;
    const bool ok = WriteNew(name, "new", options);
    ::umask(old_mask);
    ASSERT_TRUE(ok);
    EXPECT_EQ(Mode(name), c.expected);
  }
  EXPECT_TRUE(Leftovers().isEmpty());
}

// A name counts as ours when ".tmp-" is followed by letters or digits up to the end. An empty
// suffix, a hyphen in it or a further extension keeps the file.
TEST_F(AtomicFileTest, StaleTemporariesOfOursAreRemovedAndNothingElse) {
  const QStringList ours = {"Event.dat.tmp-4242", "Event.dat.tmp-aB3xZ9",
                            "Event.dat.bak.tmp-Qq1234", "pendulix.ini.tmp-777"};
  const QStringList others = {"notes.txt", "Event.dat", "Event.dat.tmp-", "x.tmp-a-b",
                              "Event.dat.tmp-aB3xZ9.keep"};
  for (const QString& name : ours + others) WriteFile(name, "x");
  // The suffix here has the right form, so only being a link, or below a folder, spares the entry.
  ASSERT_TRUE(QFile::link(InFolder("notes.txt"), InFolder("linked.tmp-abcdef")));
  QDir().mkpath(InFolder("folder.tmp-abcdef"));

  // With a file name: only that file's temporaries.
  RemoveStaleTemporaries(dir_.path(), "Event.dat");
  EXPECT_TRUE(QFile::exists(InFolder("pendulix.ini.tmp-777")));
  EXPECT_FALSE(QFile::exists(InFolder("Event.dat.tmp-4242")));
  EXPECT_FALSE(QFile::exists(InFolder("Event.dat.bak.tmp-Qq1234")));

  // Without: every one of ours in the folder, never a link, a folder or another name.
  RemoveStaleTemporaries(dir_.path());
  for (const QString& name : ours)
    EXPECT_FALSE(QFile::exists(InFolder(name))) << name.toStdString();
  for (const QString& name : others)
    EXPECT_TRUE(QFile::exists(InFolder(name))) << name.toStdString();
  EXPECT_TRUE(QFileInfo(InFolder("linked.tmp-abcdef")).isSymLink());
  EXPECT_TRUE(QFileInfo(InFolder("folder.tmp-abcdef")).isDir());
}

}  // namespace
}  // namespace pendulix::testing
