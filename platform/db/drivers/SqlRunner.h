#pragma once
// Runs the system's own SQL texts on a connection: each text is translated for the
// connection's backend (the translator caches it) and its steps run in order, the
// conditional ones (IF [NOT] EXISTS ... ELSE ...) choosing their branch by whether
// their condition query returned a row. Parameters are the text's own, by position.
// No transaction is opened: as on the system's own server, each statement stands
// alone unless the caller opened one.

#include "platform/db/drivers/Driver.h"
#include "platform/db/sql/SqlTranslator.h"

namespace orvia::db {

class SqlRunner {
public:
    SqlRunner(Connection& connection, std::shared_ptr<const sql::SqlTranslator> translator);

    struct Outcome {
        // The rows of every select that ran, in order.
        std::vector<std::unique_ptr<Cursor>> results;
        // Rows changed by the inserts, updates and deletes that ran.
        int64_t rowsAffected = 0;
    };

    // Raises sql::ESqlTranslateError for text outside the translated dialect and
    // EDbError for what the backend refuses.
    Outcome run(const QString& text, std::span<const Variant> params = {});
    // The rows of the text's last select; raises EDbError when it has none.
    std::unique_ptr<Cursor> open(const QString& text, std::span<const Variant> params = {});
    // Rows changed by the text's statements.
    int64_t execute(const QString& text, std::span<const Variant> params = {});
    // A text of writes whose counts no one needs: inside a transaction the
    // connection may hold them back for its next exchange
    // (Connection::executeDeferred). Any other text runs as execute() runs it.
    void executeDeferred(const QString& text, std::span<const Variant> params = {});

    // One text of several run in order, with its values (none: the values
    // written in the text are bound, as for run()).
    struct Work {
        QString text;
        std::vector<Variant> params;
    };
    // Runs the texts in order, as run() one after another would. Inside a
    // transaction, the statements of texts in a row that only insert, update or
    // delete go to the backend together (one exchange on PostgreSQL), in order:
    // the first that fails stops the rest. `check` is called with each text's
    // index before the text is looked at and may refuse it; before it reads the
    // database it calls the function it is given, which sends what waits to go
    // ahead of the text. When anything raises, `failed` holds the index of the
    // text it came from.
    // With `namingOf` (the naming of a failure of text i, see DeferredWriteNaming),
    // a few such statements are instead held back for the connection's next
    // exchange (Connection::executeDeferred), each under its text's naming: a
    // failure is then raised there, named as it would have been here.
    using Check = std::function<void(size_t, const std::function<void()>& sendAhead)>;
    using NamingOf = std::function<DeferredWriteNaming::Naming(size_t)>;
    void executeInOrder(std::span<const Work> works, const Check& check, size_t& failed, const NamingOf& namingOf = {});

    Connection& connection() const { return m_connection; }
    // What a select's rows are read with: its column names and the types the
    // translator knows of its columns.
    static StatementOptions optionsFor(const sql::TranslatedStatement& statement, Backend backend);
    // Whether the translations of new texts are kept in the translator's cache (yes by default).
    void setKeepTranslations(bool keep) { m_caching = keep ? sql::SqlTranslator::Caching::Keep : sql::SqlTranslator::Caching::DoNotKeep; }

private:
    // The text's steps; without values given, with the values written in it taken out.
    sql::SqlTranslator::Lifted translated(const QString& text, bool valuesGiven) const;
    void runSteps(const std::vector<sql::Step>& steps, std::span<const Variant> params, Outcome& out);
    void writeTogether(std::span<const sql::Step> steps, std::span<const Variant> params, Outcome& out);
    std::unique_ptr<Cursor> query(const sql::TranslatedStatement& s, std::span<const Variant> params);

    Connection& m_connection;
    std::shared_ptr<const sql::SqlTranslator> m_translator;
    sql::SqlTranslator::Caching m_caching = sql::SqlTranslator::Caching::Keep;
};

} // namespace orvia::db
