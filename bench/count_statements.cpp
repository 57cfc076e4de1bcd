// Counts the statements a program runs, on the fake services, with a
// watcher that counts them: the bench divides an instruction count (of a run
// without watching) by it.
//     count_statements PROGRAM.bas
#include "driver/session.h"
#include "interp/interpreter.h"
#include "loader/load.h"
#include "platform/fake/fake_platform.h"

#include <cstdio>
#include <memory>

namespace {

class StatementCounter : public atb::RunWatcher {
public:
    unsigned long long statements = 0;
    void beforeStatement(atb::Interpreter&, atb::TextPos) override { ++statements; }
    void runEnded(atb::Interpreter&) override {}
    void errorRaised(atb::Interpreter&, atb::ErrorKind) override {}
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: count_statements PROGRAM.bas\n");
        return 2;
    }
    atb::FakePlatform fake;
    std::string source;
    if (!fake.files.readWhole(argv[1], source)) {
        std::fprintf(stderr, "count_statements: cannot read %s\n", argv[1]);
        return 2;
    }
    auto in = std::make_unique<atb::Interpreter>(fake.platform);
    int32_t lines = 0;
    atb::storeProgram(source, in->store, lines);
    StatementCounter counter;
    in->watcher = &counter;
    atb::runLoaded(*in);
    std::printf("%llu\n", counter.statements);
    return 0;
}
