#pragma once
// The shared date arithmetic and the date texts pasted into SQL conditions and
// shown in messages: "yyyy-mm-dd" with an optional "hh:nn:ss", whatever the
// workstation's regional settings.

#include "platform/core/DateTime.h"

#include <QString>
#include <cstdint>

namespace orvia {

// Kinds of GetRelativeDate.
enum RelativeDateKind : uint8_t {
    rdSameDay = 0,
    rdNextDay = 1,
    rdMonthStart = 2,
    rdMonthEnd = 3,
    rdYearStart = 4,
    rdMonthEarlier = 5,
    rdMonthLater = 6,
    rdYearLater = 7,
    rdYearEnd = 8,
};

// Time modes of GetRelativeDate; any other value keeps the time of the given value.
enum RelativeTimeMode : uint8_t {
    rtStartOfDay = 0, // 00:00:00.000
    rtEndOfDay = 1,   // 23:59:59.059, the end of a day in every date range
    rtKeepTime = 2,
};

// The start or end of the value's day, month or year, or the same day a month or
// a year away (the day clamped to the target month's length), with the time set
// by `timeMode`. Throws EConvertError for a kind above 8.
DateTime GetRelativeDate(uint8_t kind, uint8_t timeMode, DateTime value);

// Reads the texts DateTimeToText writes. Mode 0 "y-m-d", 1 "h:n:s", 2 "y-m-d h:n:s".
// An empty text, or one without the separator the mode needs, gives 0; any other
// mode gives 1 January 1900. Throws EConvertError for a part that is not a decimal
// integer or parts that form no valid date or time.
DateTime ParseDateTimeText(const QString& text, uint8_t mode);

// "yyyy-mm-dd", or "yyyy-mm-dd hh:nn:ss" when the time is not midnight (milliseconds ignored).
QString DateTimeToText(DateTime value);
// "yyyy-mm-dd".
QString DateToText(DateTime value);
// The decimal text of `number` with "0" put in front up to `width` characters.
QString PadIntText(int64_t number, int width);

} // namespace orvia
