#pragma once
// Money amounts written a second time in Chinese capital figures (大写金额), as
// contracts and vouchers show them: 1001.5 becomes "壹千零壹元伍角零分".

#include <QChar>
#include <QString>

namespace orvia {

// The capital figure of a decimal digit ('0' "零" ... '9' "玖"); empty for any other character.
QString GetCapitalDigit(QChar digit);
// The unit of a digit by its place counted from the right of the amount in fen
// (1 fen, 2 jiao, 3 "元", 4 "拾", 5 "百", 6 "千", 7 "万", 8 "拾" ... 11 "亿" ... 14 "千");
// empty for the fen and jiao places and above 14.
QString GetCapitalUnit(int place);

// The capital figures of an amount of yuan, rounded to the fen (halves away from zero).
// Throws EConvertError for amounts of one trillion yuan or more (or not finite),
// which the figures have no group for.
QString AmountToChineseCapital(double amount);

} // namespace orvia
