// parabel: properties of a quadratic function f(x) = ax² + bx + c, exactly.

#include <cstdio>
#include <vector>

#include "console/dialogue.hpp"
#include "console/options.hpp"

int main(int argc, char* argv[]) {
    const Options options = parse_options(argc, argv);
    switch (options.action) {
        case Action::kHelp:
            return write_and_exit_status(stdout, help_text(), 0);
        case Action::kVersion:
            return write_and_exit_status(stdout, version_text(), 0);
        // A failed write keeps status 2 here, while for help and version it turns 0 into 1.
        case Action::kUsageError:
            return write_and_exit_status(stderr, options.message, 2);
        case Action::kRun:
            break;
    }
    // parse_options returns either no coefficients or exactly three with a ≠ 0, so the indices
    // below stay in range: "2 3 -1" gives a = 2, b = 3, c = -1.
    if (!options.coefficients.empty()) {
        const std::vector<Rational>& v = options.coefficients;
        return run_once(Function{v[0], v[1], v[2]}, options.flags);
    }
    return run_dialogue(options.flags);
}
