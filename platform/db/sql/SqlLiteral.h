#pragma once
// A text written into SQL as a string literal: the one place where its quotes are
// doubled. Values from users or data go in as parameters where a statement can take
// them; a literal is for texts that must stand in the SQL itself (DDL, filter texts,
// the system's own statements built whole). The same form reads alike on every
// backend (PostgreSQL runs with standard_conforming_strings on).

#include <QString>

namespace orvia::sql {

// 'it''s': the text between quotes, each quote in it doubled.
QString quotedLiteral(const QString& text);
// it''s: the inside of a literal, for a text placed into a literal being built.
QString doubledQuotes(const QString& text);
// it's: the text of a literal 'it''s' (a text without its pair of quotes comes back as it is).
QString literalText(const QString& literal);

} // namespace orvia::sql
