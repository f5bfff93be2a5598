#include "RtfTokenizer.h"

#include "RtfControlWords.h"

#include <array>
#include <limits>

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The bytes that end a run of text; a table, because pictures make runs of
// hundreds of megabytes.
constexpr auto kEndsText = [] {
    std::array<bool, 256> table{};
    for (unsigned char c : {'\\', '{', '}', '\r', '\n', '\0'})
        table[c] = true;
    return table;
}();

bool endsText(char c)
{
    return kEndsText[static_cast<unsigned char>(c)];
}

const std::string_view kBinary = RtfControlWords::name(RtfControlWords::Id::Binary);

} // namespace

RtfTokenizer::RtfTokenizer(QByteArrayView input)
    : m_input(input)
{
}

RtfTokenizer::Token RtfTokenizer::next()
{
    for (;;) {
        Token token = nextOrNothing();
        if (token.type != Type::Nothing)
            return token;
    }
}

RtfTokenizer::Token RtfTokenizer::nextOrNothing()
{
    const qsizetype size = m_input.size();
    const char *data = m_input.data();
    // Line ends and NUL bytes carry no meaning in RTF text.
    while (m_pos < size && (data[m_pos] == '\r' || data[m_pos] == '\n' || data[m_pos] == '\0'))
        ++m_pos;
    Token token;
    if (m_pos >= size)
        return token;

    const char c = data[m_pos];
    if (c == '{') {
        ++m_pos;
        token.type = Type::GroupStart;
        return token;
    }
    if (c == '}') {
        ++m_pos;
        token.type = Type::GroupEnd;
        return token;
    }
    if (c == '\\')
        return controlWord();

    const qsizetype start = m_pos;
    while (m_pos < size && !endsText(data[m_pos]))
        ++m_pos;
    token.type = Type::Text;
    token.data = m_input.sliced(start, m_pos - start);
    return token;
}

RtfTokenizer::Token RtfTokenizer::controlWord()
{
    const qsizetype size = m_input.size();
    const char *data = m_input.data();
    Token token;
    ++m_pos; // the backslash
    if (m_pos >= size)
        return token; // a backslash at the very end means nothing

    const char first = data[m_pos];
    if (!isLetter(first)) {
        ++m_pos;
        if (first == '\'') {
            // \'hh: two hex digits. A broken escape is dropped; what follows
            // it is read as ordinary input.
            const int high = m_pos < size ? hexValue(data[m_pos]) : -1;
            const int low = m_pos + 1 < size ? hexValue(data[m_pos + 1]) : -1;
            if (high >= 0 && low >= 0) {
                m_pos += 2;
                token.type = Type::HexByte;
                token.byte = static_cast<unsigned char>(high * 16 + low);
                return token;
            }
            token.type = Type::Nothing;
            return token;
        }
        token.type = Type::ControlSymbol;
        token.name = m_input.sliced(m_pos - 1, 1);
        return token;
    }

    const qsizetype nameStart = m_pos;
    while (m_pos < size && isLetter(data[m_pos]))
        ++m_pos;
    token.type = Type::ControlWord;
    token.name = m_input.sliced(nameStart, m_pos - nameStart);

    bool negative = false;
    if (m_pos + 1 < size && data[m_pos] == '-' && isDigit(data[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    if (m_pos < size && isDigit(data[m_pos])) {
        token.hasParameter = true;
        long long value = 0;
        constexpr long long limit = std::numeric_limits<int>::max();
        while (m_pos < size && isDigit(data[m_pos])) {
            if (value <= limit)
                value = value * 10 + (data[m_pos] - '0');
            ++m_pos;
        }
        if (value > limit)
            value = limit;
        token.parameter = int(negative ? -value : value);
    }
    // A single space ends the word and belongs to it.
    if (m_pos < size && data[m_pos] == ' ')
        ++m_pos;

    if (token.name == QByteArrayView(kBinary.data(), qsizetype(kBinary.size())) && token.hasParameter && token.parameter > 0) {
        // Raw bytes follow. A length past the end of the input takes what is
        // there, so a huge \binN can neither overrun nor allocate.
        const qsizetype length = qMin<qsizetype>(token.parameter, size - m_pos);
        token.type = Type::Binary;
        token.data = m_input.sliced(m_pos, length);
        m_pos += length;
    }
    return token;
}
