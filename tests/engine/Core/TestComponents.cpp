/*
 * Registers the test types with the engine and keeps one journal for the whole process, which
 * tests clear and then filter by callback.
 */
#include "TestComponents.h"

ENGINE_REGISTER_COMPONENT(CoreTests::Recorder)
ENGINE_REGISTER_COMPONENT(CoreTests::Everything)
ENGINE_REGISTER_ASSET(CoreTests::Kind)

namespace CoreTests {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void ClearJournal() { Journal().clear(); }

// The dot check keeps "Update" from matching "P.LateUpdate".
std::vector<std::string> JournalOf(const std::string& callback) {
    std::vector<std::string> out;
    for (auto& e : Journal())
        if (e.size() > callback.size() && e.compare(e.size() - callback.size(), callback.size(), callback) == 0 &&
            e[e.size() - callback.size() - 1] == '.')
            out.push_back(e);
    return out;
}

}  // namespace CoreTests
