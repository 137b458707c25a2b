// parabel: properties of a quadratic function f(x) = ax² + bx + c, exactly.

#include "console/dialogue.hpp"

int main() {
    return run_dialogue();
}
