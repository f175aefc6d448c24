#include "touch/GlyphButtonGroup.h"

#include <gtest/gtest.h>

using namespace touch;

namespace {

// Keys of one parent, named by letter: A and B in group 1; C and D in group 2, which may be released again;
// P and Q plain push buttons.
std::vector<GlyphKeyState> Keys(const std::string& down) {
    std::vector<GlyphKeyState> keys = {{1, false, false}, {1, false, false}, {2, true, false},
                                       {2, true, false},  {0, false, false}, {0, false, false}};
    for (char name : down)
        keys.at(static_cast<std::size_t>(std::string("ABCDPQ").find(name))).Down = true;
    return keys;
}

std::string DownNames(const std::vector<GlyphKeyState>& keys) {
    std::string names;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i].Down)
            names += "ABCDPQ"[i];
    return names;
}

enum Action { Press, Release, CodeDown, CodeUp };

} // namespace

TEST(GlyphButtonGroup, DownStateAfterEachAction) {
    struct Case {
        const char* downBefore;
        Action action;
        char key;
        const char* downAfter;
    };
    const Case cases[] = {
        // A press puts a grouped key down and releases the others of its group only.
        {"", Press, 'A', "A"},
        {"A", Press, 'B', "B"},
        {"AC", Press, 'B', "BC"},
        {"AC", Press, 'D', "AD"},
        // The down key of a group stays down when pressed again, unless its group allows all up.
        {"A", Press, 'A', "A"},
        {"AC", Press, 'C', "A"},
        // Releasing the pointer leaves grouped keys as they are.
        {"A", Release, 'A', "A"},
        {"C", Release, 'C', "C"},
        // Plain keys are down while pressed, never exclusive, and leave the groups alone.
        {"AC", Press, 'P', "ACP"},
        {"Q", Press, 'P', "PQ"},
        {"AP", Release, 'P', "A"},
        // Code can release any grouped key, AllowAllUp or not, and setting one down releases its group.
        {"A", CodeUp, 'A', ""},
        {"AD", CodeDown, 'B', "BD"},
        {"B", CodeDown, 'B', "B"},
        {"P", CodeDown, 'Q', "PQ"},
    };
    for (const Case& c : cases) {
        std::vector<GlyphKeyState> keys = Keys(c.downBefore);
        const auto i = static_cast<std::size_t>(std::string("ABCDPQ").find(c.key));
        switch (c.action) {
        case Press:
            PressKey(keys, i);
            break;
        case Release:
            ReleaseKey(keys, i);
            break;
        case CodeDown:
            SetKeyDown(keys, i, true);
            break;
        case CodeUp:
            SetKeyDown(keys, i, false);
            break;
        }
        EXPECT_EQ(DownNames(keys), c.downAfter)
            << "down " << c.downBefore << ", action " << c.action << " on " << c.key;
    }
}
