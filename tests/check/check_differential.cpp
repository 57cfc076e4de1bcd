// The check against the run, on random programs: every run that ends in
// WHAT? ends where the check has a finding of that kind, in that statement;
// and no finding lies on a statement that the run carried out without an
// error (the statements a run begins are those a trace shows). A run that
// stops in a statement with a finding stops at the finding, or before it on
// an error that depends on values.
//
//     check_differential [--programs N] [--seed S] [--show]
//
// Runs N programs (400) from seed S (1); --show prints each program with its
// findings. Prints what failed and exits 1, or prints a summary.
#include "check/program_check.h"
#include "driver/session.h"
#include "interp/interpreter.h"
#include "loader/load.h"
#include "platform/fake/fake_platform.h"
#include "program_generator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace {

using namespace atb;

// A place in the program: a line index and a 1-based position in its
// stored text.
using Place = std::pair<int32_t, int32_t>;

// What a run did: the statements it began, in order, and the error that
// ended it, if one did.
struct RunRecord {
    std::vector<Place> statements;
    std::optional<Place> error;
    ErrorKind kind = ErrorKind::What;
};

// The line index of a position in the store's text. After STOP the cursor's
// line index lies past the last line while the text is still the line's, so
// the line is told by the text.
Place placeOf(const ProgramStore& store, TextPos p)
{
    for (int32_t i = 1; i <= store.lineCount; ++i) {
        const StoredLine& line = store.lines[static_cast<size_t>(i)];
        if (p >= line.text && p <= line.text + line.length) return {i, static_cast<int32_t>(p - line.text) + 1};
    }
    return {0, 0};
}

class Recorder : public RunWatcher {
public:
    explicit Recorder(RunRecord& record) : record_(record) {}
    void beforeStatement(Interpreter& in, TextPos p) override { record_.statements.push_back(placeOf(in.store, p)); }
    void runEnded(Interpreter&) override {}
    void errorRaised(Interpreter& in, ErrorKind kind) override
    {
        record_.error = placeOf(in.store, in.cursor.text + in.cursor.pos - 1);
        record_.kind = kind;
    }

private:
    RunRecord& record_;
};

// A run lasts at most a few thousand jumps, so that every program ends.
struct BudgetSpent {};
class Budget : public RunHost {
public:
    uint64_t turn(Interpreter&) override
    {
        if (began_) throw BudgetSpent{};
        began_ = true;
        return 4000;
    }

private:
    bool began_ = false;
};

RunRecord run(const std::string& program)
{
    RunRecord record;
    FakePlatform fake;
    fake.keyboard.noMoreKeys = true;  // WAIT(0) ends at once
    for (int i = 0; i < 8; ++i) fake.console.typedLines.push_back(std::to_string(i));
    auto in = std::make_unique<Interpreter>(fake.platform);
    int32_t lines = 0;
    if (storeProgram(program, in->store, lines) != LoadResult::Loaded) return record;
    Recorder recorder(record);
    Budget budget;
    in->watcher = &recorder;
    in->host = &budget;
    try {
        runLoaded(*in);
    } catch (const BudgetSpent&) {
    }
    return record;
}

std::string describe(const Place& p) { return std::to_string(p.first) + ":" + std::to_string(p.second); }

// The faults found in one program, as text; empty when none.
std::string compare(const std::string& program, const RunRecord& r, const ProgramCheck& check)
{
    std::string faults;
    auto fault = [&](const std::string& what) { faults += "  " + what + "\n"; };
    // The statement the run stopped in: the last it began, when an error ended it.
    std::optional<Place> stoppedIn;
    if (r.error && !r.statements.empty()) stoppedIn = r.statements.back();
    if (r.error && r.kind == ErrorKind::What) {
        bool found = false;
        for (const Finding& f : check.findings)
            if (Place{f.row, f.position} == *r.error && f.kind == ErrorKind::What &&
                (!stoppedIn || Place{f.row, f.statement} == *stoppedIn))
                found = true;
        if (!found) fault("the run ended in WHAT? at " + describe(*r.error) + ", where the check found nothing");
    }
    std::map<Place, int> begun;
    for (const Place& s : r.statements) ++begun[s];
    for (const Finding& f : check.findings) {
        Place statement{f.row, f.statement};
        auto it = begun.find(statement);
        if (it == begun.end()) continue;  // a statement the run never began promises nothing here
        std::string where = describe({f.row, f.position}) + " (" + errorWord(f.kind) + " " + f.explanation + ")";
        // Begun more than once, or begun and not the one the run stopped in:
        // carried out without an error.
        if (it->second > 1 || !stoppedIn || *stoppedIn != statement) {
            fault("the run carried out statement " + describe(statement) + " where the check found " + where);
            continue;
        }
        // Stopped at the finding, or before it in the statement. At the same
        // place the run may stop with another kind on an error that depends on
        // values and is tested first (4%P with P zero, where a ")" is
        // expected after P): only a WHAT? never depends on values, and the
        // first test above wants that one found.
        if (r.error->second > f.position)
            fault("the run read past the finding at " + where + " to " + describe(*r.error));
    }
    (void)program;
    return faults;
}

} // namespace

int main(int argc, char** argv)
{
    int programs = 400;
    uint32_t seed = 1;
    bool show = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--programs") == 0 && i + 1 < argc)
            programs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
            seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (std::strcmp(argv[i], "--show") == 0)
            show = true;
        else {
            std::fprintf(stderr, "usage: check_differential [--programs N] [--seed S] [--show]\n");
            return 2;
        }
    }
    int failed = 0, whatRuns = 0, errorRuns = 0, findings = 0;
    for (int n = 0; n < programs; ++n) {
        uint32_t programSeed = seed + static_cast<uint32_t>(n);
        test::ProgramGenerator generator(programSeed);
        std::string program = generator.program();
        RunRecord r = run(program);
        ProgramCheck check = checkProgram(program);
        if (r.error) ++errorRuns;
        if (r.error && r.kind == ErrorKind::What) ++whatRuns;
        findings += static_cast<int>(check.findings.size());
        std::string faults = compare(program, r, check);
        if (show || !faults.empty()) {
            std::printf("--- program of seed %u:\n%s", programSeed, program.c_str());
            for (const Finding& f : check.findings)
                std::printf("  finding %d:%d %s %s\n", f.row, f.position, errorWord(f.kind), f.explanation.c_str());
            if (r.error) std::printf("  run: %s at %s\n", errorWord(r.kind), describe(*r.error).c_str());
        }
        if (!faults.empty()) {
            ++failed;
            std::printf("%s", faults.c_str());
        }
    }
    std::printf("%d programs from seed %u: %d runs ended in an error (%d in WHAT?), %d findings; %d failed\n",
                programs, seed, errorRuns, whatRuns, findings, failed);
    return failed == 0 ? 0 : 1;
}
