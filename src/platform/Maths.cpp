#include "platform/Maths.hpp"

#include <cmath>
#include <limits>

// Every step is a plain IEEE double operation (no fused multiply-add, no wider
// registers on either target), so the same inputs give the same bits anywhere.
// A double-double carries about 106 bits: the one rounding at the end is the
// only error a caller sees, bar arguments within 2^-50 of a rounding boundary.

namespace md {

namespace {

struct DD {
    double hi, lo;
};

DD twoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

DD quickTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// Dekker's split and product: exact without a fused multiply-add.
void split(double a, double& hi, double& lo) {
    const double t = 134217729.0 * a; // 2^27 + 1
    hi = t - (t - a);
    lo = a - hi;
}

DD twoProd(double a, double b) {
    const double p = a * b;
    double ah, al, bh, bl;
    split(a, ah, al);
    split(b, bh, bl);
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

DD add(DD a, DD b) {
    DD s = twoSum(a.hi, b.hi);
    const DD t = twoSum(a.lo, b.lo);
    s.lo += t.hi;
    s = quickTwoSum(s.hi, s.lo);
    s.lo += t.lo;
    return quickTwoSum(s.hi, s.lo);
}

DD mul(DD a, DD b) {
    DD p = twoProd(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return quickTwoSum(p.hi, p.lo);
}

DD mul(DD a, double b) {
    DD p = twoProd(a.hi, b);
    p.lo += a.lo * b;
    return quickTwoSum(p.hi, p.lo);
}

DD div(DD a, DD b) {
    const double q1 = a.hi / b.hi;
    DD r = add(a, mul(b, -q1));
    const double q2 = r.hi / b.hi;
    r = add(r, mul(b, -q2));
    const double q3 = r.hi / b.hi;
    return add(quickTwoSum(q1, q2), {q3, 0});
}

DD neg(DD a) {
    return {-a.hi, -a.lo};
}

// pi / 2 in three doubles, and ln 2 in two.
constexpr double kHalfPi1 = 1.5707963267948966192e+00;
constexpr double kHalfPi2 = 6.1232339957367660359e-17;
constexpr double kHalfPi3 = -1.4973849048591698329e-33;
constexpr double kLn2Hi = 6.9314718055994528623e-01;
constexpr double kLn2Lo = 2.3190468138462996154e-17;

// sin(r) and cos(r) for |r| <= pi/4 by their series, each term from the last.
DD sinSeries(DD r) {
    const DD r2 = mul(r, r);
    DD term = r, sum = r;
    for (int k = 1; k < 16; ++k) {
        term = mul(term, r2);
        term = div(term, {-double(2 * k) * double(2 * k + 1), 0});
        sum = add(sum, term);
    }
    return sum;
}

DD cosSeries(DD r) {
    const DD r2 = mul(r, r);
    DD term = {1, 0}, sum = {1, 0};
    for (int k = 1; k < 16; ++k) {
        term = mul(term, r2);
        term = div(term, {-double(2 * k - 1) * double(2 * k), 0});
        sum = add(sum, term);
    }
    return sum;
}

// x = q * pi/2 + r, with |r| <= pi/4 (a little more for huge x), r in double-double.
DD reduced(double x, long long& q) {
    const double k = std::nearbyint(x / kHalfPi1);
    q = static_cast<long long>(k);
    DD r = twoSum(x, -twoProd(k, kHalfPi1).hi);
    r = add(r, {-twoProd(k, kHalfPi1).lo, 0});
    r = add(r, neg(twoProd(k, kHalfPi2)));
    r = add(r, {-k * kHalfPi3, 0});
    return r;
}

// The sine (or, with shift 1, the cosine) of x.
double trig(double x, int shift) {
    if (!std::isfinite(x))
        return std::numeric_limits<double>::quiet_NaN();
    if (shift == 0 && std::fabs(x) < 0x1p-26)
        return x;
    long long q = 0;
    const DD r = reduced(x, q);
    DD v{};
    switch (static_cast<int>(((q + shift) % 4 + 4) % 4)) {
    case 0:
        v = sinSeries(r);
        break;
    case 1:
        v = cosSeries(r);
        break;
    case 2:
        v = neg(sinSeries(r));
        break;
    default:
        v = neg(cosSeries(r));
        break;
    }
    return v.hi + v.lo;
}

// ln(x) for finite x > 0: x = m 2^e with m near 1, ln m = 2 atanh((m-1)/(m+1)).
DD logDD(double x) {
    int e = 0;
    double m = std::frexp(x, &e); // [0.5, 1)
    if (m < 0.70710678118654752) {
        m *= 2;
        --e;
    }
    const DD s = div(twoSum(m, -1), twoSum(m, 1));
    const DD s2 = mul(s, s);
    DD power = s, sum = s;
    for (int k = 1; k < 30; ++k) {
        power = mul(power, s2);
        sum = add(sum, div(power, {double(2 * k + 1), 0}));
    }
    const DD ln2 = {kLn2Hi, kLn2Lo};
    return add(mul(sum, 2.0), mul(ln2, double(e)));
}

// e^z for a double-double z: z = k ln 2 + r, e^r by its series on r / 2^10, squared back.
double expDD(DD z) {
    if (z.hi > 709.8)
        return std::numeric_limits<double>::infinity();
    if (z.hi < -745.2)
        return 0;
    const double k = std::nearbyint(z.hi / kLn2Hi);
    DD r = add(z, neg(mul(DD{kLn2Hi, kLn2Lo}, k)));
    r = mul(r, 0x1p-10);
    DD term = {1, 0}, sum = {1, 0};
    for (int n = 1; n < 14; ++n) {
        term = div(mul(term, r), {double(n), 0});
        sum = add(sum, term);
    }
    for (int i = 0; i < 10; ++i)
        sum = mul(sum, sum);
    return std::ldexp(sum.hi + sum.lo, static_cast<int>(k));
}

} // namespace

double sine(double x) {
    return trig(x, 0);
}

double cosine(double x) {
    return trig(x, 1);
}

double power(double x, double y) {
    if (y == 0)
        return 1;
    if (std::isnan(x) || std::isnan(y) || x < 0)
        return std::numeric_limits<double>::quiet_NaN();
    if (x == 0)
        return y > 0 ? 0 : std::numeric_limits<double>::infinity();
    if (x == 1)
        return 1;
    if (std::isinf(x))
        return y > 0 ? x : 0;
    const DD l = logDD(x);
    DD z = twoProd(l.hi, y);
    z.lo += l.lo * y;
    return expDD(quickTwoSum(z.hi, z.lo));
}

} // namespace md
