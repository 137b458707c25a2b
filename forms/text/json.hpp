// One pass as one line of JSON, for scripts: the values of the report (and
// of the exact forms) under fixed English keys, in a fixed order.
#pragma once

#include <cstddef>
#include <string>

#include "analysis/eigenschaften.hpp"
#include "analysis/function.hpp"
#include "forms/pass.hpp"
#include "number/rational.hpp"

// Appends the object of pass, on one line
// that ends in a line feed:
//
//   {"a":"2","b":"3","c":"-1","vertex":{"x":"-3/4","y":"-17/8"},
//    "zeros":{"xn1":0.28077640640441515,"xn2":-1.7807764064044151},
//    "monotony":[{"from":"-inf","to":"-3/4","trend":"decreasing"},
//                {"from":"-3/4","to":"+inf","trend":"increasing"}]}
//
// Exact values are strings in the text form of append_text ("-3/4"); the
// zeros are JSON numbers in the report's form, under the report's names: none
// ({}), "xn" for one, "xn1" and "xn2" for two. The monotony is the report's;
// when the report decided it on a's double rounded to 0 (a positive a below
// the smallest double), "monotony_from_rounded_a":true follows it. With
// exakt the exact forms'
// values follow: "discriminant", "exact_zeros" ({"kind":"none"},
// {"kind":"double","xn":...}, {"kind":"rational","xn1":...,"xn2":...} or
// {"kind":"irrational","center":...,"coefficient":...,"radicand":...} for
// center ± coefficient·√radicand), "y_intercept" and "range" ({"from","to"},
// its finite end included). Every string holds only ASCII digits, signs, "/"
// and letters: nothing needs escaping.
void append_json(std::string& out, const Pass& pass, bool exakt);

// Appends the object for a pass whose entry for coefficient ('a', 'b' or
// 'c'), on input line number line (from 1), was refused: not a number, or
// a = 0 (zero_a). {"error":"invalid_entry","coefficient":"b","line":6}, or
// "a_is_zero" in place of "invalid_entry".
void append_json_failed_entry(std::string& out, char coefficient, std::size_t line, bool zero_a);

// Appends the object for a pass whose values lie beyond the range of a
// double: {"error":"out_of_range","a":"...","b":"...","c":"..."}.
void append_json_out_of_range(std::string& out, const Function& f);
