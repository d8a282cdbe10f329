#pragma once
// A fresh account set on each backend with small bill tables of its own: a
// master table of bills with their process state and a table of their rows,
// which carry depot, product, quantity and the accumulated columns of a source row.

#include "tests/drivers/BackendFixture.h"

#include <QStringList>

namespace orvia::testing {

class BillDatabase : public db::testing::BackendTest {
protected:
    void SetUp() override;

    void run(const QString& text, std::vector<Variant> args = {});
    Variant scalar(const QString& text, std::vector<Variant> args = {});
    // Every row of the select as "a|b|c", in the select's order.
    QStringList rows(const QString& text, std::vector<Variant> args = {});

    std::unique_ptr<db::Connection> suite;
};

// Quantities as the tests write them: "8", "2.5", "-4".
QString quantityText(const Variant& v);

} // namespace orvia::testing
