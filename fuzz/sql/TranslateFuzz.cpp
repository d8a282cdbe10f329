// Any text either translates for both backends or is refused with the translator's
// own error; nothing else may happen (no crash, no other exception).

#include "platform/db/sql/SqlTranslator.h"

#include <cstddef>
#include <cstdint>

namespace {

class Catalogue : public orvia::sql::SqlCatalogue {
public:
    bool hasTable(QStringView table) const override { return table.compare(u"T1", Qt::CaseInsensitive) == 0; }
    std::optional<orvia::sql::SqlColumnKind> columnKind(QStringView table, QStringView column) const override
    {
        if (!hasTable(table))
            return std::nullopt;
        if (column.compare(u"Code", Qt::CaseInsensitive) == 0)
            return orvia::sql::SqlColumnKind::Text;
        if (column.compare(u"Qty", Qt::CaseInsensitive) == 0)
            return orvia::sql::SqlColumnKind::Integer;
        if (column.compare(u"Dt", Qt::CaseInsensitive) == 0)
            return orvia::sql::SqlColumnKind::DateTime;
        return std::nullopt;
    }
    QStringList insertColumns(QStringView table) const override
    {
        return hasTable(table) ? QStringList{QStringLiteral("Code"), QStringLiteral("Qty")} : QStringList{};
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // A new translator per input: the cache would otherwise grow without bound.
    orvia::sql::SqlTranslator translator(std::make_shared<Catalogue>());
    for (auto dialect : {orvia::sql::SqlDialect::SQLite, orvia::sql::SqlDialect::PostgreSQL}) {
        try {
            translator.translate(text, dialect);
        } catch (const orvia::sql::ESqlTranslateError&) {
        }
        try {
            translator.translateExpression(text, {QStringLiteral("T1")}, dialect);
        } catch (const orvia::sql::ESqlTranslateError&) {
        }
    }
    try {
        translator.tableUse(text);
    } catch (const orvia::sql::ESqlTranslateError&) {
    }
    return 0;
}
