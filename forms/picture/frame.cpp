// Fitting the frame: the ranges from the vertex, the zeros and the axes (or
// the window), then per axis the smallest round step whose labels fit, where
// tick 0 lies (at 0, or at a round offset near a far vertex), and the power
// of ten the labels share.

#include "forms/picture/frame.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

constexpr const char* kCollapsed = "Graph: nicht darstellbar, ein Bereich ist zu schmal.";

// Spans of a frame that a double divides into steps and dots.
bool usable(double lo, double hi) {
    const double span = hi - lo;
    return std::isfinite(lo) && std::isfinite(hi) && std::isfinite(span) && span > 1e-300 &&
           span < 1e290;
}

// Sets the step of the axis and where its tick 0 lies: at the value 0 while
// the largest label, counted in units of 10^step.exponent, stays below
// 10^5, else at a round value near the vertex that the labels count from.
// vertex is the vertex's coordinate on this axis, exactly and as a double.
void place_ticks(Axis& axis, const Step& step, const Rational& vertex, double vertex_double) {
    axis.step = step;
    axis.offset.clear();
    const double reach =
        std::max(std::fabs(axis.lo + vertex_double), std::fabs(axis.hi + vertex_double)) /
        step.value * step.mantissa;
    if (reach < 1e5) {
        axis.origin = -vertex_double;
        return;
    }
    // The offset N·10^(k+1), N the integer nearest to the vertex / 10^(k+1)
    // (a half rounded up): within five steps of the vertex, and its distance
    // from it exact.
    const long k = step.exponent + 1L;
    const Rational power = Rational::from_decimal(std::uint64_t{1}, k);
    const Rational n = floor_of(vertex / power + Rational::from_decimal(std::uint64_t{5}, -1));
    axis.origin = to_double(n * power - vertex).value_or(0);
    axis.offset = decimal_text(n, k, 40);
}

// The tick at or below w, and the tick at or above it, with a tolerance of
// 10^-9 of a step for rounding.
long long tick_below(const Axis& axis, double w) {
    return static_cast<long long>(std::floor((w - axis.origin) / axis.step.value + 1e-9));
}
long long tick_above(const Axis& axis, double w) {
    return static_cast<long long>(std::ceil((w - axis.origin) / axis.step.value - 1e-9));
}

// The labels' power of ten: 0 when they can be plain numbers, steps of
// 10^-4 or more and magnitudes below 10^7; else that of the largest.
long label_power(const Axis& axis) {
    const long long most =
        std::max(std::llabs(axis.first), std::llabs(axis.last)) * axis.step.mantissa;
    long digits = 1;
    for (long long rest = most; rest >= 10; rest /= 10) ++digits;
    const long exponent = axis.step.exponent;
    return exponent >= -4 && exponent + digits <= 7 ? 0 : exponent + digits - 1;
}

// What one axis is fitted to.
struct AxisFit {
    double lo, hi;           // the range to show, lo < hi
    int cells;               // label-sized units along the axis, ≥ 1
    bool across;             // the x-axis, labels side by side; else the y-axis, a label a row
    bool round;              // widen the range to the ticks; else keep it and tick inside it
    bool whole;              // steps of whole units at least, where the range spans half a unit
    const Rational& vertex;  // the vertex's coordinate on this axis, exactly
    double vertex_double;    // and as a double
};

// Fits ticks to the axis: the smallest step that leaves room for the labels
// (across: the widest label and two spaces between ticks, as a tick's cell
// may lie one off its place; down: a row per label, two where there are
// eight rows or more) and keeps two ticks inside. Returns false when no
// step divides the range.
bool fit_axis(Axis& axis, const AxisFit& fit) {
    const double span = fit.hi - fit.lo;
    // A label takes three characters and two spaces at least.
    const double least =
        fit.across ? span / std::max(1, fit.cells / 5) : span / std::max(1, fit.cells);
    Step step = step_at_least(fit.whole && span >= 0.5 ? std::max(least, 1.0) : least);
    for (int attempt = 0; attempt < 60; ++attempt, step = next_step(step)) {
        axis.lo = fit.lo;
        axis.hi = fit.hi;
        place_ticks(axis, step, fit.vertex, fit.vertex_double);
        if (fit.round) {
            axis.first = tick_below(axis, fit.lo);
            axis.last = tick_above(axis, fit.hi);
            axis.lo = axis.at(axis.first);
            axis.hi = axis.at(axis.last);
        } else {
            axis.first = tick_above(axis, fit.lo);
            axis.last = tick_below(axis, fit.hi);
        }
        if (!usable(axis.lo, axis.hi)) return false;
        axis.power = label_power(axis);
        const double per_tick = step.value / (axis.hi - axis.lo) * fit.cells;
        const long long ticks = axis.last - axis.first + 1;
        // A wider step would leave fewer than two ticks in a fixed frame.
        if (!fit.round && 2 * step.value > span && ticks >= 2) return true;
        if (ticks <= 200) {
            const double room = fit.across ? static_cast<double>(axis.widest_label() + 2)
                                           : (fit.cells >= 8 ? 2.0 : 1.0);
            if (per_tick >= room) return true;
        }
    }
    return false;
}

// The range that holds the given one and w, where that at most doubles it.
void widen_to(double& lo, double& hi, double w) {
    if (std::min(lo, w) + 2 * (hi - lo) >= std::max(hi, w)) {
        lo = std::min(lo, w);
        hi = std::max(hi, w);
    }
}

// Whether f(x) = a(x − sx)² + sy, exactly, misses the window: its values
// over the window's x-range lie wholly above or wholly below it.
bool misses(const Rational& a, const Eigenschaften& e, const GraphWindow& window) {
    const auto f = [&](const Rational& x) {
        const Rational u = x - e.sx;
        return a * u * u + e.sy;
    };
    const Rational left = f(window.x_left), right = f(window.x_right);
    Rational low = left < right ? left : right, high = left < right ? right : left;
    if (window.x_left <= e.sx && e.sx <= window.x_right) {
        if (sgn(a) > 0) {
            low = e.sy;
        } else {
            high = e.sy;
        }
    }
    return high < window.y_bottom || low > window.y_top;
}

// The failure for a range that is not usable.
const char* unusable(double lo, double hi) {
    return std::isfinite(hi - lo) ? kCollapsed : kNotFinite;
}

// Fits frame (a, sx and sy set) with equal units where they hold, as
// fit_frame says; returns whether they do.
bool fit_equal(Frame& frame, const Eigenschaften& e, const FrameSize& size, bool whole) {
    const double a = frame.a, sx = frame.sx, sy = frame.sy;
    // u of S ± 2, of the zeros and of x = 0.
    double u_lo = std::min(-2.0, -sx), u_hi = std::max(2.0, -sx);
    for (std::size_t k = 0; k < e.xn.size(); ++k) {
        const double u = zero_offset(frame, e, k);
        u_lo = std::min(u_lo, u);
        u_hi = std::max(u_hi, u);
    }
    if (!usable(u_lo, u_hi)) return false;
    const int columns = std::max(1, size.columns), rows = std::max(1, size.rows);
    if (!fit_axis(frame.x, {.lo = u_lo,
                            .hi = u_hi,
                            .cells = columns,
                            .across = true,
                            .round = true,
                            .whole = whole,
                            .vertex = e.sx,
                            .vertex_double = sx}))
        return false;
    const double per_length =
        (frame.x.hi - frame.x.lo) / (static_cast<double>(columns) * size.across_per_column);
    const double span = per_length * rows * size.down_per_row;
    // v of S (0), of the zeros (−sy) and of Sy (a·sx²).
    const double at_y_axis = a * sx * sx;
    const double v_lo = std::min({0.0, -sy, at_y_axis}), v_hi = std::max({0.0, -sy, at_y_axis});
    if (!std::isfinite(span) || !(v_hi - v_lo <= span)) return false;
    const double beyond = std::min(span / 10, span - (v_hi - v_lo));
    const double lo = a > 0 ? v_lo - beyond : v_hi + beyond - span;
    if (!usable(lo, lo + span)) return false;
    // Two ticks at least: whole units where they give two, else finer ones.
    const auto ticked = [&](bool whole_units) {
        return fit_axis(frame.y, {.lo = lo,
                                  .hi = lo + span,
                                  .cells = rows,
                                  .across = false,
                                  .round = false,
                                  .whole = whole_units,
                                  .vertex = e.sy,
                                  .vertex_double = sy}) &&
               frame.y.last > frame.y.first;
    };
    if (!ticked(whole) && !(whole && ticked(false))) return false;
    frame.clips = true;
    frame.equal_units = true;
    return true;
}

// Fits frame as fit_frame does; returns the failure, or nullptr.
const char* fit(Frame& frame, const Rational& a, const Eigenschaften& e, const FrameSize& size) {
    const std::optional<double> ad = to_double(a), sx = to_double(e.sx), sy = to_double(e.sy);
    if (!ad || !sx || !sy) return kNotFinite;
    frame.a = *ad;
    frame.sx = *sx;
    frame.sy = *sy;
    frame.window = size.window != nullptr;
    frame.clips = frame.window;
    if (*ad == 0) return kCollapsed;
    // Whole units for a fitted frame near the origin; a window keeps its ticks.
    const bool whole =
        !frame.window && std::fabs(*sx) <= 10 && std::fabs(*sy) <= 10 &&
        std::all_of(e.xn.begin(), e.xn.end(), [](double x) { return std::fabs(x) <= 10; });
    if (!frame.window && fit_equal(frame, e, size, whole)) return nullptr;
    double u_lo = 0, u_hi = 0, v_lo = 0, v_hi = 0;
    if (const GraphWindow* window = size.window) {
        const std::optional<double> l = to_double(window->x_left - e.sx),
                                    r = to_double(window->x_right - e.sx),
                                    b = to_double(window->y_bottom - e.sy),
                                    t = to_double(window->y_top - e.sy);
        if (!l || !r || !b || !t) return kNotFinite;
        frame.curve_outside = misses(a, e, *window);
        u_lo = *l;
        u_hi = *r;
        v_lo = *b;
        v_hi = *t;
    } else {
        const double h = *sy == 0 ? 2 : 2 * std::sqrt(std::fabs(*sy / *ad));
        u_lo = -h;
        u_hi = h;
        widen_to(u_lo, u_hi, -*sx);
    }
    if (!usable(u_lo, u_hi)) return unusable(u_lo, u_hi);
    const bool round = !frame.window;
    if (!fit_axis(frame.x, {.lo = u_lo,
                            .hi = u_hi,
                            .cells = std::max(1, size.columns),
                            .across = true,
                            .round = round,
                            .whole = whole,
                            .vertex = e.sx,
                            .vertex_double = *sx}))
        return kCollapsed;
    if (round) {
        // From the vertex to f at the ends, and the x-axis.
        const double left = *ad * frame.x.lo * frame.x.lo;
        const double right = *ad * frame.x.hi * frame.x.hi;
        v_lo = std::min({0.0, left, right});
        v_hi = std::max({0.0, left, right});
        widen_to(v_lo, v_hi, -*sy);
    }
    if (!usable(v_lo, v_hi)) return unusable(v_lo, v_hi);
    if (!fit_axis(frame.y, {.lo = v_lo,
                            .hi = v_hi,
                            .cells = std::max(1, size.rows),
                            .across = false,
                            .round = round,
                            .whole = whole,
                            .vertex = e.sy,
                            .vertex_double = *sy}))
        return kCollapsed;
    return nullptr;
}

}  // namespace

std::string Axis::label(long long j) const {
    return fixed_text(j * step.mantissa, step.exponent, power);
}

std::size_t Axis::widest_label() const {
    // All labels share their decimals and exponent, so the widest is one of
    // the two with the largest magnitude: the first or the last.
    return std::max(german_label_characters(first), german_label_characters(last));
}

Frame fit_frame(const Rational& a, const Eigenschaften& e, const FrameSize& size) {
    Frame frame;
    frame.failure = fit(frame, a, e, size);
    return frame;
}

double zero_offset(const Frame& frame, const Eigenschaften& e, std::size_t k) {
    const double w = e.xn.size() == 2 ? std::sqrt(-frame.sy / frame.a) : 0;
    return k == 0 ? w : -w;
}
