/*
 * Checks the debug log by comparing its text with lines built by the helpers below. The log, its
 * switches and the object counter are static, so the order and number of objects created decide
 * the indices seen in expected names. One fixture opens the log before the test body, which uses
 * up index 0; the other leaves the vendor unset so that opening can itself be tested. Messages
 * pass the level and switch checks, then reach the file, and some also reach a hook that the
 * logging struct records.
 */
#include "foundation/Debug.h"

#include <ctime>
#include <thread>
#include <vector>

#include "foundation/File.h"
#include "foundation/Rectangle.h"
#include "support/Fixture.h"

namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

// The stamp is the same 1000 for every line, right-aligned in ten columns, which lets tests
// compare the log as exact text.
std::string Line(const std::string& text) {
    return "      1000: " + text + "\r\n";
}

std::string ErrorFrame(const std::string& text) {
    return "***ERROR******\r\n\r\n***ERROR***\r\n" + Line(text) + "\r\n***ERROR******\r\n\r\n";
}

// Stands between the object's name and the message. It breaks lines with a bare \n, unlike the
// \r\n of the frame around it.
std::string ErrorBlock(int code, const std::string& file, int line) {
    return "\n\n----> Code: " + std::to_string(code) + "   File: " + file + "   Line: " + std::to_string(line) +
           "\n\n***Error***      ";
}

/// Logs as "(x)" and keeps what `DebugFinal` is given.
struct Logger : Debug {
    // A short name replaces the full one, index included, so expected lines do not depend on how
    // many objects were made before.
    Logger() { SetShortName(u"x"); }
    void DebugFinal(const std::u16string& text) override {
        // Logs from inside the hook to prove that this neither deadlocks nor recurses without end.
        // The inner call finishes first, so "inner" is stored before "outer".
        if (text == u"outer") DebugVar2(0, u"inner");
        finals.push_back(text);
    }
    std::vector<std::u16string> finals;
};

class DebugTest : public Kv::Test::Fixture {
protected:
    DebugTest() { OpenLog(); }
};

class DebugStartTest : public Kv::Test::Fixture {
protected:
    DebugStartTest() : Fixture(Vendor::Unset) {}
};

TEST_F(DebugStartTest, TheLogOpensWithTheFirstObjectOnceAllowedAndTheVendorIsKnown) {
    Debug::AllowDebugDotText(true);
    const Debug early;
    early.DebugVar2(-1, u"dropped");
    EXPECT_TRUE(std::filesystem::is_empty(GameDir()));

    Debug::AllowDebugDotText(false);
    // The vendor is known now but the log is not allowed, so the old file must stay untouched.
    File::SetVendor(kVendor);
    WriteFile(DataDir() / "debug.txt", "last run");
    Debug().DebugOut(u"dropped");
    EXPECT_EQ(ReadFile(DataDir() / "debug.txt"), "last run");

    Debug::AllowDebugDotText(true);
    const Debug opener(u"GameCast");
    early.DebugVar2(0, u"%d", 0);
    Debug::DebugFlush();
    // Indices count from 0: early has 0, the temporary above has 1 and opener has 2. Opening
    // replaced the "last run" content, and the message dropped earlier does not turn up later.
    EXPECT_EQ(ReadFile(DataDir() / "debug.txt"), Line("(GameCast:::2): debug.txt opened.") + Line("(:::0): 0"));
}

TEST_F(DebugStartTest, TheExtendedNameHoldsTheLocalDateAndTime) {
    File::SetVendor(kVendor);
    Debug::ExtendDebugFileName(true);
    const std::time_t before = std::time(nullptr);
    OpenLog();

    std::vector<std::string> names;
    // Opening the log may straddle a second, so each second from before the call until now gives
    // an accepted name.
    for (std::time_t time = before; time <= std::time(nullptr); ++time) {
        char name[64];
        const char* format = "debug_%-m_%-d_%-y_%-H_%-M_%-S.txt";
        // The string is built from the buffer and the length that strftime returns; the call fills
        // the buffer before the constructor reads it.
        names.emplace_back(name, std::strftime(name, sizeof name, format, std::localtime(&time)));
    }
    EXPECT_THAT(names, testing::Contains(std::filesystem::directory_iterator(DataDir())->path().filename()));
}

TEST_F(DebugStartTest, ALogThatCannotOpenSwallowsMessages) {
    File::SetVendor(kVendor);
    // A directory with the log's name makes opening the file fail.
    std::filesystem::create_directory(DataDir() / "debug.txt");
    OpenLog();

    Logger logger;
    logger.DebugVar2(-1, u"lost");
    EXPECT_THAT(logger.finals, testing::ElementsAre(u"lost"));
    EXPECT_TRUE(std::filesystem::is_empty(DataDir() / "debug.txt"));
}

TEST_F(DebugTest, TheFullNameShowsTheShortNameOrAllFourTexts) {
    Debug object(u"Sheet");
    object.SetPos(u"1,2");
    object.SetSize(u"3x4");
    EXPECT_EQ(object.GetFullName(), u"(Sheet:1,2:3x4:1)");
    object.SetId(u"");
    // The copy takes over the emptied id instead of receiving an index of its own.
    EXPECT_EQ(Debug(object).GetFullName(), u"(Sheet:1,2:3x4:)");
    object.SetShortName(u"s");
    EXPECT_EQ(object.GetFullName(), u"(s)");
}

// A message is written when its level is below the object's log level: at 3, level 2 passes and
// level 3 does not. Passing false to the off switch silences this object alone, errors included,
// while true silences all objects.
TEST_F(DebugTest, LevelsAndSwitchesDecideWhatIsWritten) {
    Logger logger;
    logger.DebugVar2(1, u"level 0");
    logger.SetLogLevel(3);
    logger.DebugVar2(2, u"below the level");
    logger.DebugVar2(3, u"at the level");
    logger.DebugOff(false);
    logger.DebugVar2(-1, u"flag off");
    logger.DebugOut(u"flag off");
    Logger().DebugOut(u"another", 7);

    logger.DebugOff(true);
    // Forcing beats both the level and the global switch, but for one message: "forced" is written
    // at level 9, and "all off" is dropped right after it.
    Debug::ForceDebugOn();
    Logger().DebugVar2(9, u"forced");
    Logger().DebugVar2(0, u"all off");
    // Raw text is written even while the global switch is off.
    Debug::DebugRaw(u"raw");
    logger.DebugOn(true);
    logger.DebugOut(u"on", u"100%d");

    EXPECT_EQ(ReadLog(), Line("(x): below the level") + Line("(x): another 7") + Line("(x): forced") + Line("raw") +
                             Line("(x): on 100%d"));
    // Messages that were dropped do not reach the hook, and neither does text logged with
    // DebugOut, such as "on".
    EXPECT_THAT(logger.finals, testing::ElementsAre(u"below the level"));
}

TEST_F(DebugTest, OnlyTheNextErrorCarriesTheBlockAndEndsFastFailure) {
    Logger logger;
    Debug::ShowFastFailure(true);
    // The file and line wait for the next error. The level 0 note does not use them up, "first"
    // does, and "second" is left without a block. The code in the block is the error's own level,
    // -3.
    logger.DebugSet("a.cpp", 502);
    logger.DebugVar2(0, u"note");
    EXPECT_TRUE(Debug::IsFastFailureShown());
    logger.DebugVar2(-3, u"first");
    logger.DebugVar2(-1, u"second");
    EXPECT_FALSE(Debug::ShowFastFailure(false));

    // Read without a flush: an error reaches the disk at once.
    EXPECT_THAT(ReadFile(DataDir() / "debug.txt"),
                EndsWith(Line("(x): note") + ErrorFrame("(x): " + ErrorBlock(-3, "a.cpp", 502) + "first") +
                         ErrorFrame("(x): second")));
    // The hook receives the block with the message, but not the object's name or the frame.
    EXPECT_EQ(logger.finals.at(1), Debug::S2WS(ErrorBlock(-3, "a.cpp", 502) + "first"));
}

TEST_F(DebugTest, ACaughtExceptionGetsTheCatchBanner) {
    // The %s must come out as it stands, since no arguments go with the text.
    Debug::DebugCatch(u"100%s");

    std::string banner;
    for (int i = 0; i < 5; ++i) banner += "***CATCH-ERROR***\r\n";
    EXPECT_EQ(ReadLog(), banner + "\r\n" + ErrorFrame("(:::1): 100%s"));
}

TEST_F(DebugTest, OptionalDiagnosticsFollowTheFlagTakenAtConstruction) {
    const Logger verbose;
    // The flag is copied when an object is constructed, so verbose keeps its diagnostics and quiet
    // never has them.
    Debug::UseDebugVar(false);
    const Logger quiet;

    int line = 0;
    for (const Logger* logger : {&quiet, &verbose}) {
        logger->DebugRect(0, u"50%", Kv::Rectangle(-1, 2, 3, 4));
        // Must stay directly above the throwing guard, because the expected block holds that
        // call's line number. The guard returns false after an exception for both objects, though
        // just one of them logs it.
        line = __LINE__ + 1;
        EXPECT_FALSE(logger->DebugGuard(-1, u"WARNING: threw", [] { throw 1; }));
        EXPECT_TRUE(logger->DebugGuard(-1, u"WARNING: did not", [] {}));
    }
    EXPECT_EQ(ReadLog(),
              Line("(x): 50% - -1, 2, 3, 4") + ErrorFrame("(x): " + ErrorBlock(-1, __FILE__, line) + "WARNING: threw"));
}

TEST_F(DebugTest, TheHookMayLogAndLongMessagesAreCut) {
    Logger logger;
    logger.DebugVar2(0, u"outer");
    // The hook sees the text after the cut: 99999 of the 200000 characters.
    logger.DebugVar2(0, u"%s", std::u16string(200000, u'a'));
    EXPECT_THAT(logger.finals, testing::ElementsAre(u"inner", u"outer", testing::SizeIs(99999)));
}

TEST_F(DebugTest, TheBannerNamesTheLibraryAndTheProduct) {
    Debug object;
    Debug::SetProductName(u"Gems");
    object.DebugInit();
    EXPECT_EQ(ReadLog(), Line(std::string(50, '-')) + Line(Debug::WS2S(object.GetCopyright())) +
                             Line("Korvane version: 1.7.5.0") + Line("Gems Version: Unknown (Zarn)") +
                             Line(std::string(49, '-')));
}

TEST_F(DebugTest, TheReportListsLiveObjectsFromSlotFourOn) {
    // These take slots 1 to 3, after the one used in opening the log, and are left out of the
    // report although they are alive.
    const Debug unreported[3];
    const Debug unnamed;
    Debug renamed(u"old");
    renamed.SetName(u"new");
    const Debug copied(u"copied");
    // A copy shares the slot of its original. Destroying the copy clears slot 6, so "copied" is
    // not listed even though it still exists.
    std::make_unique<Debug>(copied).reset();
    std::make_unique<Debug>(u"deleted").reset();

    Debug::CloseDebugFile();
    // The second close must not add another report.
    Debug::CloseDebugFile();
    EXPECT_EQ(ReadLog(), Line("(:::8): Object Not Cleaned UP: 4-noname") +
                             Line("(:::8): Object Not Cleaned UP: 5-new") +
                             Line("(:::8): You Left 2 objects not cleaned up - out of 7 objects used"));
}

TEST_F(DebugTest, WithTheLogSwitchOffTheReportIsDroppedButTheLogStillCloses) {
    Debug left(u"left");
    left.DebugOff(true);
    Debug::CloseDebugFile();
    left.DebugOn(true);
    // Raw text gets past the switch while the log is open, so an empty log here shows that it has
    // closed.
    Debug::DebugRaw(u"after closing");
    EXPECT_EQ(ReadLog(), "");
}

TEST_F(DebugTest, TheIndexWrapsTo999) {
    // Index 0 went to opening the log, so these 99997 temporaries take 1 to 99997. The next object
    // gets 99998, and the one after it goes back to 999 instead of on to 99999.
    for (int index = 1; index < 99998; ++index) Debug();
    for (const char16_t* name : {u"(:::99998)", u"(:::999)", u"(:::1000)"}) {
        EXPECT_EQ(Debug().GetFullName(), std::u16string(name));
    }
    Debug::CloseDebugFile();
    EXPECT_EQ(ReadLog(), Line("(:::1001): Total objects used - 1000"));
}

TEST_F(DebugTest, ThreadsWriteWholeLinesUntilTheLogClosesUnderThem) {
    // The log is already open and stays so. The threads go on creating objects after it closes,
    // and this keeps them from opening it again.
    Debug::AllowDebugDotText(false);
    std::atomic<int> written = 0;
    std::vector<std::jthread> threads;
    threads.reserve(4);
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&](const std::stop_token& stop) {
            // The count goes up after the message has been logged, so a count above 2000 means
            // that at least 2000 lines are complete.
            for (; !stop.stop_requested(); ++written) Logger().DebugVar2(0, u"%s", u"a whole line");
        });
    }
    EXPECT_TRUE(WaitUntil([&] { return written > 2000; }));
    // Closes while the threads are still logging. Clearing the vector then asks each thread to
    // stop and joins it.
    Debug::CloseDebugFile();
    threads.clear();

    std::string expected;
    for (int i = 0; i < 2000; ++i) expected += Line("(x): a whole line");
    EXPECT_TRUE(ReadLog().starts_with(expected));
    // The report must come last: a thread's line after it would mean a write that slipped in
    // during closing.
    EXPECT_THAT(ReadLog(), testing::AllOf(HasSubstr("objects used"), Not(EndsWith("a whole line\r\n"))));
}

TEST_F(DebugTest, WideningSignExtendsAndNarrowingUndoesIt) {
    const Debug object;
    // The byte 0xE9 is negative as a signed char, so widening gives 0xFFE9 and not 0x00E9.
    // Narrowing keeps the low byte, which restores it.
    EXPECT_EQ(std::u16string(object.C2W("a\xE9")), u"a\xFFE9");
    EXPECT_STREQ(object.W2C(object.C2W("a\xE9")), "a\xE9");
    EXPECT_EQ(object.C2W(nullptr), nullptr);
    EXPECT_EQ(object.W2C(nullptr), nullptr);
}

TEST_F(DebugTest, ASemaphoreFileHoldsOneLine) {
    // The longer old content shows that the file is replaced, not appended to or partly
    // overwritten.
    WriteFile(DataDir() / "done", "something longer");
    Debug::WriteSemaphoreFile(u"done");
    EXPECT_EQ(ReadFile(DataDir() / "done"), "1\r\n");
}

}  // namespace

namespace {

TEST_F(DebugStartTest, OpeningTheLogSaysWhereItIsOnStandardErrorOnceInARun) {
    File::SetVendor(kVendor);
    testing::internal::CaptureStderr();
    const Debug beforeTheLog;
    OpenLog(false);
    Debug::CloseDebugFile();
    // Opens the log a second time in the same run; the expected output still has a single line.
    OpenLog(false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Korvane: logging to " + (DataDir() / "debug.txt").string() + "\n");
}

TEST_F(DebugStartTest, ALogThatCannotOpenSaysSoOnStandardError) {
    File::SetVendor(kVendor);
    std::filesystem::create_directory(DataDir() / "debug.txt");
    testing::internal::CaptureStderr();
    OpenLog(false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Korvane: cannot write the log " + (DataDir() / "debug.txt").string() + "\n");
}

// Tries each half of the condition alone, first allowed without a vendor and then a vendor without
// permission. Neither may print anything.
TEST_F(DebugStartTest, WithoutTheLogNothingIsSaidOnStandardError) {
    testing::internal::CaptureStderr();
    Debug::AllowDebugDotText(true);
    const Debug beforeTheVendor;
    Debug::AllowDebugDotText(false);
    File::SetVendor(kVendor);
    const Debug withoutTheLog;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
