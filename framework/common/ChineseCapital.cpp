#include "framework/common/ChineseCapital.h"

#include "platform/core/Exceptions.h"

#include <cmath>

namespace orvia {

namespace {

// The place units of places 3 to 14; places 4 to 6, 8 to 10 and 12 to 14 repeat.
constexpr const char16_t* PlaceUnits[] = {
    u"元", u"拾", u"百", u"千", u"万", u"拾", u"百", u"千", u"亿", u"拾", u"百", u"千",
};
constexpr int HighestPlace = 14;

// Writes one group of yuan digits. `lowestPlace` is the place of its last digit
// (3, 7 or 11), whose unit is the group word.
void appendGroup(QString& text, QStringView digits, int lowestPlace, const QString& word)
{
    const qsizetype n = digits.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype j = i;
        while (j < n && digits[j] == u'0')
            ++j;
        if (j == n) { // only zeros are left: the group word closes the group
            text += word;
            return;
        }
        if (j > i)
            text += u"零";
        const int place = lowestPlace + int(n - 1 - j);
        text += GetCapitalDigit(digits[j]) + GetCapitalUnit(place);
        i = j + 1;
    }
}

} // namespace

QString GetCapitalDigit(QChar digit)
{
    static constexpr const char16_t* Figures[] = {
        u"零", u"壹", u"贰", u"叁", u"肆", u"伍", u"陆", u"柒", u"捌", u"玖",
    };
    const char16_t c = digit.unicode();
    if (c < u'0' || c > u'9')
        return {};
    return QString::fromUtf16(Figures[c - u'0']);
}

QString GetCapitalUnit(int place)
{
    if (place < 3 || place > HighestPlace)
        return {};
    return QString::fromUtf16(PlaceUnits[place - 3]);
}

QString AmountToChineseCapital(double amount)
{
    const double fen = std::round(std::fabs(amount) * 100.0);
    if (!std::isfinite(fen) || fen >= 1e14)
        throw EConvertError(QStringLiteral("金额超出大写金额的表示范围（须小于一万亿元）"));

    const QString sign = amount < 0 ? QStringLiteral("负") : QString();
    const QString s = QString::number(fen, 'f', 0);
    const qsizetype len = s.size();

    if (len == 1)
        return sign + GetCapitalDigit(s[0]) + u"分";
    if (len == 2)
        return sign + GetCapitalDigit(s[0]) + u"角" + GetCapitalDigit(s[1]) + u"分";

    // The yuan digits split from the left into the groups 亿, 万 and 元.
    const QStringView yuan = QStringView(s).left(len - 2);
    const qsizetype yuanLen = yuan.size();
    QString text;
    qsizetype pos = 0;
    if (yuanLen > 8) {
        appendGroup(text, yuan.left(yuanLen - 8), 11, QStringLiteral("亿"));
        pos = yuanLen - 8;
    }
    if (yuanLen > 4) {
        const QStringView wan = yuan.mid(pos, yuanLen - 4 - pos);
        if (wan != u"0000")
            appendGroup(text, wan, 7, QStringLiteral("万"));
        pos = yuanLen - 4;
    }
    appendGroup(text, yuan.mid(pos), 3, QStringLiteral("元"));

    const QChar jiao = s[len - 2];
    const QChar fenDigit = s[len - 1];
    if (jiao == u'0' && fenDigit == u'0')
        return sign + text + u"整";
    text += jiao == u'0' ? QStringLiteral("零") : GetCapitalDigit(jiao) + u"角";
    return sign + text + GetCapitalDigit(fenDigit) + u"分";
}

} // namespace orvia
