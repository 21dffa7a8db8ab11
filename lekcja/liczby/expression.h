// f as the class types it: + - * / ^, parentheses, x, pi, e, numbers such
// as 1e-3 and sin cos tan exp log sqrt abs (log is natural). Evaluation
// follows C and IEEE 754: 1/0 is inf, log(0) is -inf, sqrt(-1) is NaN.
#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "liczby/field_error.h"

namespace lekcja {

class Expression {
public:
    // A step of the postfix program the parser writes.
    enum class Op { number, x, negate, add, subtract, multiply, divide, power,
                    sin, cos, tan, exp, log, sqrt, abs };
    struct Step {
        Op op;
        double number = 0; // for Op::number
    };

    explicit Expression(std::vector<Step> program);
    double operator()(double x) const;

private:
    std::vector<Step> program_;
    std::size_t depth_ = 0; // the deepest the evaluation stack goes
};

// ^ is right-associative and binds tighter than unary minus: -x^2 is
// -(x^2), 2^3^2 is 512. There is no implicit multiplication. An error
// names field "f" and the 1-based column of the offending token, the end
// of the text counting as one past its last character.
std::variant<Expression, FieldError> parse_expression(std::string_view text);

} // namespace lekcja
