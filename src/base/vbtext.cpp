/*
 * Reads numbers out of text the way the data files need: Val parses a hexadecimal, octal or
 * decimal number from the non-blank characters, fieldVal first cuts a field to its plain-number
 * characters and passes them to Val, and CInt/CLng round half to even and refuse values outside
 * their range.
 */
#include "base/vbtext.h"

#include <QDebug>

#include <cmath>
#include <limits>

namespace vb {

namespace {
bool isSkipped(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}
}  // namespace

double Val(const QString &text, bool *overflow)
{
    if (overflow) *overflow = false;
    // Gather the characters that matter, skipping blanks as they come.
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (!isSkipped(c)) s.append(c);

    int i = 0;
    const int n = int(s.size());
    // An '&' not followed by H or O leaves i at 0, so the decimal reader meets the '&' first and
    // the result is 0.
    if (n >= 2 && s[0] == u'&') {
        const QChar kind = s[1].toUpper();
        int base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
        if (base) {
            i = 2;
            quint64 v = 0;
            int digits = 0;
            // Sixteen hex digits fill 64 bits, so v cannot wrap; later digits are left unread.
            while (i < n && digits < 16) {
                const int d = s[i].isDigit() ? s[i].unicode() - u'0'
                            : (base == 16 && s[i].toUpper() >= u'A' && s[i].toUpper() <= u'F')
                                ? s[i].toUpper().unicode() - u'A' + 10 : -1;
                if (d < 0 || d >= base) break;
                v = v * base + d;
                ++digits; ++i;
            }
            // Short hexadecimal numbers are 16-bit, longer ones 32-bit, both signed.
            if (v <= 0xFFFF && digits <= 4) return double(int16_t(uint16_t(v)));
            // &HFFFF reads -1 above, while &H0FFFF, with five digits, reads 65535 here and
            // &HFFFFFFFF reads -1.
            if (v <= 0xFFFFFFFFull) return double(int32_t(uint32_t(v)));
            return double(v);
        }
    }

    QString num;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) num.append(s[i++]);
    bool digits = false, point = false;
    while (i < n) {
        // Only ASCII digits count, since isDigit also takes digits of other scripts.
        if (s[i].isDigit() && s[i].unicode() < 128) { num.append(s[i]); digits = true; }
        else if (s[i] == u'.' && !point) { num.append(s[i]); point = true; }
        else break;
        ++i;
    }
    if (!digits) return 0.0;
    // D marks an exponent as E does; a mark with no digits after it is dropped, so "12E" reads 12
    // and "1D3" reads 1000.
    if (i < n && (s[i].toUpper() == u'E' || s[i].toUpper() == u'D')) {
        int j = i + 1;
        QString exp = QStringLiteral("e");
        if (j < n && (s[j] == u'+' || s[j] == u'-')) exp.append(s[j++]);
        bool expDigits = false;
        while (j < n && s[j].isDigit() && s[j].unicode() < 128) { exp.append(s[j++]); expDigits = true; }
        if (expDigits) num.append(exp);
    }
    bool ok = false;
    const double v = num.toDouble(&ok);
    // A failed conversion returns 0; overflow is raised only when that failure came with an
    // infinite value.
    if (!ok && overflow) *overflow = std::isinf(v);
    return ok ? v : 0.0;
}

double roundHalfEven(double v)
{
    if (!std::isfinite(v)) return v;
    return std::nearbyint(v);   // default rounding mode is to nearest, ties to even
}

std::optional<int16_t> CInt(double v)
{
    const double r = roundHalfEven(v);
    // Range is checked after rounding: 32767.4 gives 32767, but 32767.5 rounds to 32768 and is
    // refused.
    if (!std::isfinite(r) || r < -32768.0 || r > 32767.0) return std::nullopt;
    return int16_t(r);
}

std::optional<int32_t> CLng(double v)
{
    const double r = roundHalfEven(v);
    if (!std::isfinite(r) || r < double(std::numeric_limits<int32_t>::min())
        || r > double(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return int32_t(r);
}

QString Trim(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ') ++b;
    while (e > b && s[e - 1] == u' ') --e;
    return s.mid(b, e - b);
}

QString Mid(const QString &s, int start, int len)
{
    // A len running past the end is clipped by mid, so Mid("abc", 2, 5) is "bc".
    if (start < 1 || start > s.size()) return {};
    return len < 0 ? s.mid(start - 1) : s.mid(start - 1, len);
}

AccessKeyText accessKeyText(const QString &caption)
{
    AccessKeyText out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) != u'&') {
            out.text += caption.at(i);
            continue;
        }
        // A lone '&' at the end is dropped; otherwise the next character is kept and, unless it is
        // a second '&', underlined: "Save &As" gives "Save As" with position 5.
        if (++i >= caption.size()) break;
        if (caption.at(i) != u'&') out.underlined.append(out.text.size());
        out.text += caption.at(i);
    }
    return out;
}

namespace {

bool isFieldNumberChar(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'+' || c == u'-' || c == u'.'
        || (c >= u'0' && c <= u'9');
}

}  // namespace

double fieldVal(const QString &text)
{
    // Cut at the first character that is not a blank, sign, point or ASCII digit, so "1E3" reaches
    // Val as "1".
    qsizetype end = 0;
    while (end < text.size() && isFieldNumberChar(text[end])) ++end;
    return Val(text.left(end));
}

std::optional<int16_t> fieldCInt(const QString &text)
{
    return CInt(fieldVal(text));
}

int16_t fieldInt(const QString &text)
{
    const auto n = fieldCInt(text);
    if (!n) {
        qWarning().noquote() << "number out of range:" << text;
        return 0;
    }
    return *n;
}

bool isPictureCode(const QString &code)
{
    if (code.size() != 6) return false;
    for (QChar c : code)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    return true;
}

}  // namespace vb
