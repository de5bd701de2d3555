/*
 * Registers actions and text variables on a console, then uses them by name and through the
 * overlay that lists them. An entry lives as long as the handle returned by its registration, so
 * the tests keep handles in locals even where they never read them. Failed calls return false or
 * nullopt and are counted as errors in the global Log, which the fixture resets before each test.
 * The overlay tests feed keys, text and clicks straight into ConsoleOverlay and read back its
 * lines, with no window involved.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Console/Console.h"
#include "engine/Console/ConsoleOverlay.h"
#include "engine/Console/ConsoleVariable.h"
#include "engine/Core/Log.h"

using namespace Engine;

namespace {

class ConsoleTest : public ::testing::Test {
protected:
    // The log counters are shared by the whole process. Without the reset, the exact error counts
    // below would include errors from earlier tests.
    void SetUp() override { Log::ResetCounters(); }
    Console console;  // a private console, so tests never see each other's entries
};

TEST_F(ConsoleTest, ActionsRunByNameUntilTheirHandleIsDisposed) {
    int wins = 0, loses = 0;
    auto win = console.RegisterAction("Win", [&] { ++wins; });
    auto lose = console.RegisterAction("Lose", [&] { ++loses; });

    EXPECT_TRUE(console.Invoke("Win"));
    EXPECT_TRUE(console.Invoke("Win"));
    EXPECT_TRUE(console.Invoke("Lose"));
    EXPECT_EQ(wins, 2);
    EXPECT_EQ(loses, 1);

    // Dispose takes away this one entry. The other handle and its action have to stay as they
    // were.
    win.Dispose();
    EXPECT_FALSE(win.IsRegistered());
    EXPECT_TRUE(lose.IsRegistered());
    EXPECT_FALSE(console.Invoke("Win"));
    EXPECT_EQ(wins, 2);
    // The one error comes from invoking "Win" after its removal; the three successful calls log
    // none.
    EXPECT_EQ(Log::Count(Log::Level::Error), 1);
    ASSERT_EQ(console.Entries().size(), 1u);
    EXPECT_EQ(console.Entries()[0].Name, "Lose");
}

TEST_F(ConsoleTest, DestroyingTheHandleUnregisters) {
    {
        auto handle = console.RegisterAction("Add Hint", [] {});
        EXPECT_TRUE(console.Contains("Add Hint"));
        // The entry now belongs to `moved`. The emptied `handle` is destroyed at the same brace
        // and must cope with having nothing to remove.
        auto moved = std::move(handle);
        EXPECT_TRUE(console.Contains("Add Hint"));  // moving keeps the entry
    }
    EXPECT_FALSE(console.Contains("Add Hint"));
}

TEST_F(ConsoleTest, EntriesKeepRegistrationOrderWithTheirKinds) {
    std::string level = "1";
    auto a = console.RegisterAction("Load Level", [] {});
    // The console holds no text of its own for a variable: reads and writes go through these two
    // functions to the captured string, which therefore has to outlive the handle.
    auto v = console.RegisterVariable("Level", [&] { return level; }, [&](std::string s) { level = std::move(s); });
    auto b = console.RegisterAction("Win", [] {});
    auto entries = console.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Name, "Load Level");
    EXPECT_EQ(entries[1].Name, "Level");
    EXPECT_EQ(entries[1].Kind, ConsoleEntryKind::Variable);
    EXPECT_EQ(entries[2].Kind, ConsoleEntryKind::Action);
}

TEST_F(ConsoleTest, VariablesReadAndWriteTheirText) {
    std::string level = "1";
    auto v = console.RegisterVariable("Level", [&] { return level; }, [&](std::string s) { level = std::move(s); });
    EXPECT_EQ(console.GetVariable("Level"), "1");
    EXPECT_TRUE(console.SetVariable("Level", "7"));
    EXPECT_EQ(level, "7");
    EXPECT_EQ(console.GetVariable("Level"), "7");
    v.Dispose();
    EXPECT_EQ(console.GetVariable("Level"), std::nullopt);
    EXPECT_FALSE(console.SetVariable("Level", "3"));
    EXPECT_EQ(level, "7");
    // One error from reading the disposed variable and one from writing it.
    EXPECT_EQ(Log::Count(Log::Level::Error), 2);
}

TEST_F(ConsoleTest, ConsoleVariableRegistersForItsLifetimeWithItsDefault) {
    {
        // ConsoleVariable takes no console argument and registers with Console::Instance(), so
        // this test looks there and not in the fixture's console. The inner scope ends its
        // lifetime before the last check.
        ConsoleVariable level("Level", "1");
        EXPECT_EQ(Console::Instance().GetVariable("Level"), "1");
        EXPECT_TRUE(Console::Instance().SetVariable("Level", "12"));
        EXPECT_EQ(level.Value(), "12");
        EXPECT_EQ(level.DefaultValue(), "1");
    }
    EXPECT_FALSE(Console::Instance().Contains("Level"));
}

TEST_F(ConsoleTest, UnknownNamesAndWrongKindsAreLoggedErrorsNotCrashes) {
    std::string text;
    auto v = console.RegisterVariable("Level", [&] { return text; }, [&](std::string s) { text = std::move(s); });
    auto a = console.RegisterAction("Win", [] {});

    EXPECT_FALSE(console.Invoke("No Such Action"));
    EXPECT_NE(Log::LastMessage(Log::Level::Error).find("No Such Action"), std::string::npos);
    EXPECT_FALSE(console.Invoke("Level"));   // a variable is not an action
    EXPECT_FALSE(console.SetVariable("Win", "x"));
    // One for the unknown name, one for invoking a variable, one for setting an action. A wrong
    // kind is reported just like a missing name.
    EXPECT_EQ(Log::Count(Log::Level::Error), 3);
}

TEST_F(ConsoleTest, AThrowingActionIsLoggedAndTheConsoleGoesOn) {
    int after = 0;
    auto bad = console.RegisterAction("Bad", [] { throw std::runtime_error("boom"); });
    auto good = console.RegisterAction("Good", [&] { ++after; });
    // The exception must stop inside Invoke and turn into a false result, or it would end the test
    // here.
    EXPECT_FALSE(console.Invoke("Bad"));
    EXPECT_GE(Log::Count(Log::Level::Error), 1);
    EXPECT_TRUE(console.Invoke("Good"));
    EXPECT_EQ(after, 1);
}

TEST_F(ConsoleTest, RegisteringANameAgainReplacesTheEarlierEntry) {
    int first = 0, second = 0;
    auto a = console.RegisterAction("Win", [&] { ++first; });
    auto b = console.RegisterAction("Win", [&] { ++second; });
    EXPECT_EQ(console.Count(), 1u);
    // The first handle loses its entry as soon as the name is taken over, before anyone disposes
    // it.
    EXPECT_FALSE(a.IsRegistered());
    console.Invoke("Win");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    a.Dispose();  // the replaced handle must not remove its replacement
    EXPECT_TRUE(console.Contains("Win"));
}

TEST_F(ConsoleTest, AnActionMayUnregisterItselfWhileRunning) {
    // Declared before the action so that the lambda can capture it by reference; it is empty until
    // the registration is assigned to it.
    ConsoleRegistration self;
    int runs = 0;
    self = console.RegisterAction("Once", [&] {
        ++runs;
        // This removes the entry whose function is running at this moment, so Invoke must not
        // depend on the entry still being there when the function returns.
        self.Dispose();
    });
    // The first call counts as a success although the entry is gone by the time it returns.
    EXPECT_TRUE(console.Invoke("Once"));
    EXPECT_FALSE(console.Invoke("Once"));
    EXPECT_EQ(runs, 1);
}

TEST_F(ConsoleTest, MissingNamesOrFunctionsAreArgumentErrors) {
    EXPECT_THROW((void)console.RegisterAction("", [] {}), std::invalid_argument);
    EXPECT_THROW((void)console.RegisterAction("Win", nullptr), std::invalid_argument);
    EXPECT_THROW((void)console.RegisterVariable("Level", nullptr, [](std::string) {}), std::invalid_argument);
}

// ---- Overlay ------------------------------------------------------------------

TEST_F(ConsoleTest, OverlayTogglesAndIgnoresInputWhileClosed) {
    int wins = 0;
    auto a = console.RegisterAction("Win", [&] { ++wins; });
    ConsoleOverlay overlay(console);
    EXPECT_FALSE(overlay.IsOpen());
    // The false result tells the caller that a closed overlay did not use the key, so the game can
    // still have it.
    EXPECT_FALSE(overlay.OnKey(ConsoleOverlay::Key::Enter));
    EXPECT_EQ(wins, 0);
    EXPECT_TRUE(overlay.OnKey(ConsoleOverlay::Key::Toggle));
    EXPECT_TRUE(overlay.IsOpen());
    overlay.OnKey(ConsoleOverlay::Key::Toggle);
    EXPECT_FALSE(overlay.IsOpen());
}

TEST_F(ConsoleTest, OverlayListsEntriesAndRunsTheSelectedAction) {
    std::string level = "1";
    int loads = 0, wins = 0;
    auto a = console.RegisterAction("Load Level", [&] { ++loads; });
    auto v = console.RegisterVariable("Level", [&] { return level; }, [&](std::string s) { level = std::move(s); });
    auto w = console.RegisterAction("Win", [&] { ++wins; });
    ConsoleOverlay overlay(console);
    overlay.Open();

    auto lines = overlay.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Text, "Load Level");
    EXPECT_TRUE(lines[0].Selected);
    // A variable's row shows its name and current value, while an action's row is just its name.
    EXPECT_EQ(lines[1].Text, "Level = 1");

    // The selection starts at 0, so Up goes to index 2 of the 3 rows.
    overlay.OnKey(ConsoleOverlay::Key::Up);  // wraps to the last entry
    EXPECT_EQ(overlay.Selected(), 2u);
    overlay.OnKey(ConsoleOverlay::Key::Enter);
    EXPECT_EQ(wins, 1);
    // One click is enough to run the action in row 0, although row 2 was selected until now.
    overlay.OnClick(0);
    EXPECT_EQ(loads, 1);
}

TEST_F(ConsoleTest, OverlayEditsAVariable) {
    std::string level = "1";
    auto v = console.RegisterVariable("Level", [&] { return level; }, [&](std::string s) { level = std::move(s); });
    ConsoleOverlay overlay(console);
    overlay.Open();
    // On a variable, Enter starts an edit instead of running anything.
    overlay.OnKey(ConsoleOverlay::Key::Enter);
    ASSERT_TRUE(overlay.IsEditing());
    // The edit begins with the current text "1". Backspace empties it and the two inputs build
    // "12"; without the Backspace the result would be "112".
    overlay.OnKey(ConsoleOverlay::Key::Backspace);
    overlay.OnText("1");
    overlay.OnText("2");
    // While editing, the row shows the unsaved text followed by an underscore as the cursor.
    EXPECT_EQ(overlay.Lines()[0].Text, "Level = 12_");
    EXPECT_EQ(level, "1");  // nothing written before Enter
    overlay.OnKey(ConsoleOverlay::Key::Enter);
    EXPECT_EQ(level, "12");

    overlay.OnKey(ConsoleOverlay::Key::Enter);
    // The unsaved text is now "129", which Escape must throw away.
    overlay.OnText("9");
    overlay.OnKey(ConsoleOverlay::Key::Escape);  // cancels the edit, keeps the overlay
    EXPECT_EQ(level, "12");
    EXPECT_TRUE(overlay.IsOpen());
    // With no edit left to cancel, the same key now closes the overlay.
    overlay.OnKey(ConsoleOverlay::Key::Escape);
    EXPECT_FALSE(overlay.IsOpen());
}

}  // namespace
