#pragma once
// The text-search conditions that code-table and selection forms put into
// their queries. The searched text is matched as itself: its quotes are
// doubled and "%", "_" and "[" match only themselves (LIKE ... ESCAPE '\').
// The field is the caller's own column name, never typed text.

#include <QString>

namespace orvia {

// "%text%" with "\", "%", "_" and "[" of the text escaped by "\": the
// pattern of "contains the text as itself" for LIKE ... ESCAPE '\'.
QString LikeContainsPattern(const QString& text);
// "text%" escaped alike: "begins with the text as itself".
QString LikeStartsWithPattern(const QString& text);

// One "<field> like '%word%'" term per word of the text, joined with the
// operator between blanks ("and", "or"). Words are separated by blanks; after
// the first word further blanks are skipped, so a text that starts with a
// blank gives an empty first word, whose term matches every non-null value.
// An empty text gives an empty condition.
QString BuildWordsLikeCondition(const QString& field, const QString& op, const QString& words);

// " <field> LIKE '%value%' " when forced or when the value holds no ",";
// otherwise " <field> IN ('a','b') " with each comma-separated value.
QString BuildLikeOrInCondition(const QString& field, const QString& value, bool forceLike);

} // namespace orvia
