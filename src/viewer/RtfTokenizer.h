#pragma once

#include <QByteArrayView>

/**
 * Splits RTF input into tokens, one at a time. The tokenizer never fails:
 * whatever the bytes, each call returns the next token, ending with End.
 * Views in a token point into the input, which must outlive the tokenizer.
 */
class RtfTokenizer
{
public:
    enum class Type {
        End,
        GroupStart,    ///< {
        GroupEnd,      ///< }
        ControlWord,   ///< \name with an optional parameter
        ControlSymbol, ///< \ and one character that is not a letter; name is that character
        HexByte,       ///< \'hh; byte holds the value
        Text,          ///< a run of plain bytes (line ends and NUL bytes are left out)
        Binary,        ///< the raw bytes after \binN (fewer when the input ends first)
        Nothing,       ///< internal: a dropped broken escape
    };

    struct Token
    {
        Type type = Type::End;
        QByteArrayView name;  ///< ControlWord, ControlSymbol
        int parameter = 0;    ///< ControlWord; clamped to the range of int
        bool hasParameter = false;
        unsigned char byte = 0; ///< HexByte
        QByteArrayView data;  ///< Text, Binary
    };

    explicit RtfTokenizer(QByteArrayView input);

    Token next();
    qsizetype position() const { return m_pos; }

private:
    Token nextOrNothing();
    Token controlWord();

    QByteArrayView m_input;
    qsizetype m_pos = 0;
};
