// The expression's tokens, its recursive-descent parser into a postfix
// program, and the program's evaluation.
#include "liczby/expression.h"

#include <cmath>
#include <optional>
#include <string>

#include "liczby/number_text.h"
#include "liczby/power.h"

namespace lekcja {

namespace {

// Compiles a formula once and evaluates it many times. The text is cut into tokens, and the parser
// descends through sum, product, sign, power and primary, emitting each operator after its
// operands: 2*x+1 becomes 2, x, multiply, 1, add. Expression measures how deep a stack that
// program needs, and its call operator runs the steps over such a stack. The first error is stored
// and false is passed up through every level, so nothing is parsed after it.
enum class Kind { number, name, plus, minus, star, slash, caret, open, close, star_star, end, bad };

struct Token {
    Kind kind;
    std::string_view text;
    int column;
    double value = 0;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
// The bytes after the first in a UTF-8 sequence have 10 as their top bits: 0xB3 & 0xC0 is 0x80,
// while a leading 0xC3 gives 0xC0.
bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

// Everything before an error is ASCII, so a byte's place is its column.
std::vector<Token> tokens(std::string_view s)
{
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        const int at = static_cast<int>(i) + 1;
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        Kind kind = Kind::bad;
        // A point starts a number only with a digit after it: ".5" is one token, a lone "." is
        // bad.
        if (is_digit(c) || (c == '.' && i + 1 < s.size() && is_digit(s[i + 1]))) {
            kind = Kind::number;
            end = i;
            while (end < s.size() && is_digit(s[end]))
                ++end;
            if (end < s.size() && s[end] == '.')
                for (++end; end < s.size() && is_digit(s[end]);)
                    ++end;
            // An exponent only where digits follow: "2e" is 2 and then e.
            if (end < s.size() && (s[end] == 'e' || s[end] == 'E')) {
                // Looks ahead without moving end, so in "2e+x" the sign is not swallowed: the
                // tokens are 2, e, + and x.
                std::size_t digits = end + 1;
                if (digits < s.size() && (s[digits] == '+' || s[digits] == '-'))
                    ++digits;
                if (digits < s.size() && is_digit(s[digits])) {
                    end = digits;
                    while (end < s.size() && is_digit(s[end]))
                        ++end;
                }
            }
        } else if (is_letter(c)) {
            kind = Kind::name;
            // Digits may follow a letter, so "x2" is one unknown name, while "2x" is a number and
            // then a name, refused for want of an operator.
            while (end < s.size() && (is_letter(s[end]) || is_digit(s[end])))
                ++end;
        } else if (c == '*' && i + 1 < s.size() && s[i + 1] == '*') {
            // Tested before the single star, so that the two stay together and fail() can point to
            // '^' instead.
            kind = Kind::star_star;
            end = i + 2;
        } else {
            switch (c) {
            case '+': kind = Kind::plus; break;
            case '-': kind = Kind::minus; break;
            case '*': kind = Kind::star; break;
            case '/': kind = Kind::slash; break;
            case '^': kind = Kind::caret; break;
            case '(': kind = Kind::open; break;
            case ')': kind = Kind::close; break;
            default: // named whole in the message, if it is a UTF-8 sequence
                while (end < s.size() && is_continuation(s[end]))
                    ++end;
            }
        }
        // The token's text is a view into s, so the caller's text must outlive the tokens.
        out.push_back({kind, s.substr(i, end - i), at});
        i = end;
    }
    // The parser steps past a token only after recognising it as something other than end, so this
    // one keeps next() within the vector. Its column is one past the last byte.
    out.push_back({Kind::end, {}, static_cast<int>(s.size()) + 1});
    return out;
}

struct Function {
    std::string_view name;
    Expression::Op op;
};
constexpr Function functions[] = {
    {"sin", Expression::Op::sin}, {"cos", Expression::Op::cos}, {"tan", Expression::Op::tan},
    {"exp", Expression::Op::exp}, {"log", Expression::Op::log}, {"sqrt", Expression::Op::sqrt},
    {"abs", Expression::Op::abs},
};

// Deeper nesting than any formula needs is refused before the parser's
// own recursion could exhaust the stack.
constexpr int max_depth = 200;

class Parser {
public:
    explicit Parser(std::string_view text) : tokens_(tokens(text)) {}

    // To be called once, since it moves the program out. Each false below comes from fail(), so
    // error_ is set by the time it is read.
    std::variant<Expression, FieldError> parse()
    {
        if (expression() && expect_end())
            return Expression(std::move(program_));
        return *error_;
    }

private:
    using Op = Expression::Op;

    const Token& next() const { return tokens_[at_]; }

    bool fail(const Token& t, std::string pattern, std::vector<std::string> values = {})
    {
        // Whatever the parser expected at this place, '**' gets its own message; that has no {} to
        // fill, so the values go too.
        if (t.kind == Kind::star_star) {
            pattern = "'**' is not an operator: use ^ for a power";
            values.clear();
        }
        error_ = refusal("f", t.column, std::move(pattern), std::move(values));
        return false;
    }

    static std::string found(const Token& t)
    {
        if (t.kind == Kind::end)
            return "the end";
        // Appended piece by piece: "'" + text + "'" trips GCC 12's -Wrestrict.
        std::string quoted = "'";
        quoted += t.text;
        quoted += '\'';
        return quoted;
    }

    bool expect_end()
    {
        if (next().kind == Kind::end)
            return true;
        if (next().kind == Kind::close)
            return fail(next(), "')' without its '('");
        return fail(next(), "expected an operator, found {} (a product is written with *, as in 2*x)",
                    {found(next())});
    }

    void emit(Op op, double number = 0) { program_.push_back({op, number}); }

    bool expression()
    {
        if (!term())
            return false;
        // Emitting inside the loop groups from the left: 8-3-2 gives 8, 3, subtract, 2, subtract,
        // which is 3.
        while (next().kind == Kind::plus || next().kind == Kind::minus) {
            const Op op = next().kind == Kind::plus ? Op::add : Op::subtract;
            ++at_;
            if (!term())
                return false;
            emit(op);
        }
        return true;
    }

    bool term()
    {
        if (!unary())
            return false;
        while (next().kind == Kind::star || next().kind == Kind::slash) {
            const Op op = next().kind == Kind::star ? Op::multiply : Op::divide;
            ++at_;
            if (!unary())
                return false;
            emit(op);
        }
        return true;
    }

    // Unary minus takes a whole power: -x^2 is -(x^2).
    bool unary()
    {
        // Parentheses, function arguments, exponents and repeated signs all come back through
        // here, so this one counter bounds them together. It counts what is open at once, not the
        // length: the terms of a long sum each return to the same depth.
        if (++depth_ > max_depth)
            return fail(next(), "nested too deeply");
        bool ok;
        if (next().kind == Kind::minus || next().kind == Kind::plus) {
            const bool minus = next().kind == Kind::minus;
            ++at_;
            ok = unary();
            // A plus leaves no step behind; in --x each minus emits its own negate.
            if (ok && minus)
                emit(Op::negate);
        } else {
            ok = power();
        }
        --depth_;
        return ok;
    }

    // The exponent is a unary again, so 2^3^2 is 2^(3^2) and 2^-1 is 0.5.
    bool power()
    {
        if (!primary())
            return false;
        if (next().kind != Kind::caret)
            return true;
        ++at_;
        if (!unary())
            return false;
        emit(Op::power);
        return true;
    }

    bool primary()
    {
        const Token t = next();
        switch (t.kind) {
        case Kind::number: {
            // A number token is a well-formed number: refused, it is out of range.
            const std::optional<double> v = read_number(t.text);
            if (!v)
                return fail(t, "the number {} is out of the range of double", {found(t)});
            ++at_;
            emit(Op::number, *v);
            return true;
        }
        case Kind::open:
            ++at_;
            // The opening token goes along so that a missing ')' can be reported with the column
            // of its '('.
            return expression() && close(t);
        case Kind::name:
            return name(t);
        default:
            return fail(t, "expected a number, x, pi, e, a function or '(', found {}", {found(t)});
        }
    }

    bool close(const Token& open)
    {
        if (next().kind == Kind::close) {
            ++at_;
            return true;
        }
        if (next().kind == Kind::end)
            return fail(next(), "expected ')' to close the '(' at column {}", {std::to_string(open.column)});
        return fail(next(), "expected an operator or ')', found {}", {found(next())});
    }

    bool name(const Token& t)
    {
        ++at_;
        if (t.text == "x") {
            emit(Op::x);
            return true;
        }
        // Constants become plain number steps, so evaluation needs no operations of their own for
        // them.
        if (t.text == "pi" || t.text == "e") {
            emit(Op::number, t.text == "pi" ? 3.141592653589793 : 2.718281828459045);
            return true;
        }
        for (const Function& f : functions) {
            if (t.text != f.name)
                continue;
            const Token open = next();
            if (open.kind != Kind::open)
                return fail(open, "expected '(' after {}, found {}", {std::string(f.name), found(open)});
            ++at_;
            if (!expression() || !close(open))
                return false;
            // Emitted after the argument, as postfix needs: sin(x) is x, then sin.
            emit(f.op);
            return true;
        }
        return fail(t, "unknown name {} (known: x, pi, e, sin, cos, tan, exp, log, sqrt, abs)",
                    {found(t)});
    }

    std::vector<Token> tokens_;
    std::size_t at_ = 0;
    int depth_ = 0;
    std::vector<Expression::Step> program_;
    std::optional<FieldError> error_;
};

} // namespace

// Replays only the stack's height: an operand adds one, a binary operator takes two and leaves
// one, a function or negate changes nothing. For 2*x+1 the heights are 1, 2, 1, 2, 1, so depth_ is
// 2. An operator without its operands would wrap the unsigned height; the parser emits them first.
Expression::Expression(std::vector<Step> program) : program_(std::move(program))
{
    std::size_t height = 0;
    for (const Step& s : program_) {
        if (s.op == Op::number || s.op == Op::x)
            ++height;
        else if (s.op == Op::add || s.op == Op::subtract || s.op == Op::multiply || s.op == Op::divide ||
                 s.op == Op::power)
            --height;
        depth_ = std::max(depth_, height);
    }
}

double Expression::operator()(double x) const
{
    // Local to the call, so evaluations share no state; reserving the measured depth spares it
    // from growing on the way.
    std::vector<double> stack;
    stack.reserve(depth_);
    for (const Step& s : program_) {
        if (s.op == Op::number || s.op == Op::x) {
            stack.push_back(s.op == Op::x ? x : s.number);
            continue;
        }
        double& top = stack.back();
        // The functions and negate rewrite the top in place, and their continue goes on to the
        // next step; only the binary operators reach the code below.
        switch (s.op) {
        case Op::negate: top = -top; continue;
        case Op::sin: top = std::sin(top); continue;
        case Op::cos: top = std::cos(top); continue;
        case Op::tan: top = std::tan(top); continue;
        case Op::exp: top = std::exp(top); continue;
        case Op::log: top = std::log(top); continue;
        case Op::sqrt: top = std::sqrt(top); continue;
        case Op::abs: top = std::fabs(top); continue;
        default: break;
        }
        // The right operand was pushed last, so it comes off first: for 8-3 the top is 3, and the
        // 8 below it is overwritten with 5.
        const double right = stack.back();
        stack.pop_back();
        double& left = stack.back();
        switch (s.op) {
        case Op::add: left = left + right; break;
        case Op::subtract: left = left - right; break;
        case Op::multiply: left = left * right; break;
        case Op::divide: left = left / right; break;
        case Op::power: left = power(left, right); break;
        default: break;
        }
    }
    // A parsed program leaves exactly one value. It may be infinite or NaN, as for 1/0 or log(-1);
    // nothing here checks it.
    return stack.back();
}

std::variant<Expression, FieldError> parse_expression(std::string_view text)
{
    return Parser(text).parse();
}

} // namespace lekcja
