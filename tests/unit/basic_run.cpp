// The comparisons every unit test of a whole run shares.
#include "basic_run.h"

#include <gtest/gtest.h>

namespace atb::test {

// Cuts the time report off the end of the output, built from the fake clock's reading at the run's
// end. If the output does not end with exactly that tail, it adds a failure that does not stop the
// test and returns the whole output, so the caller's comparison shows it as well.
std::string printedBeforeTimeReport(const BasicRun& run)
{
    const std::string& out = run.output();
    std::string tail = timeReport(static_cast<int>(run.fake.clock.now));
    // The size test comes first, so out.size() - tail.size() cannot wrap around when the output is
    // shorter than the tail.
    if (out.size() < tail.size() || out.compare(out.size() - tail.size(), tail.size(), tail) != 0) {
        ADD_FAILURE() << "no time report at the end of: " << out;
        return out;
    }
    return out.substr(0, out.size() - tail.size());
}

void expectPrinted(std::span<const Case> cases, const std::vector<std::string>& typed)
{
    for (const Case& c : cases) {
        // A fresh run for each case keeps the fake's console and clock from carrying over between
        // programs.
        BasicRun run(c.program, typed);
        EXPECT_EQ(printedBeforeTimeReport(run), c.printed) << c.program;
    }
}

void expectReports(std::initializer_list<std::pair<std::string, std::string>> cases)
{
    for (const auto& [program, report] : cases) {
        BasicRun run(program);
        EXPECT_EQ(run.output(), report) << program;
    }
}

} // namespace atb::test
