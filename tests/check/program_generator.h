// Random programs of the dialect: mostly well formed (assignments, PRINT, IF,
// FOR/NEXT, GOTO/GOSUB/RETURN, INPUT, REM, END, built-in words), some with a
// mistake put in (a byte left out, doubled, changed or added).
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace atb::test {

class ProgramGenerator {
public:
    explicit ProgramGenerator(uint32_t seed) : rng_(seed) {}
    // A whole program file.
    std::string program();

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T>
    const T& pick(const std::vector<T>& items) { return items[static_cast<size_t>(below(static_cast<int>(items.size())))]; }

    std::string lineNumber(int index);
    std::string statements(int depth);
    std::string statement(int depth);
    std::string expression(int depth);
    std::string sum(int depth);
    std::string factor(int depth);
    std::string variable();
    std::string target();
    std::string mistaken(std::string text);

    std::mt19937 rng_;
    std::vector<std::string> numbers_;  // the line numbers written so far, as jump targets
    std::vector<std::string> loops_;    // variables of FOR loops opened and not yet closed
};

} // namespace atb::test
