/*
 * Fills an in-memory list of suppliers for one product and feeds it to the supplier cell of a
 * grid. CellEditor makes the editor; each time its combo drops down, the editor asks for the
 * current connection and product, has Load rebuild the rows, and shows them. The rows belong to
 * TSupplierChoices and the editor only refers to them, so the choices must outlive the editor and
 * its combos.
 */
#include "modules/purchasing/plans/TSupplierChoices.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/forms/input/TControlCellEditor.h"
#include "platform/db/Field.h"

namespace orvia::modules::purchasing {

namespace {

class TSupplierCellEditor : public TGridCellEditor {
public:
    TSupplierCellEditor(TSupplierChoices& choices, QString code, std::function<TADOConnection*()> connection,
                        std::function<QString()> product)
        : m_choices(choices), m_code(std::move(code)), m_connection(std::move(connection)), m_product(std::move(product))
    {
    }
    QWidget* Create(QWidget* parent, TDataSource* source, const QString& fieldName) override
    {
        auto* combo = new TvqDBLookUpComboBox2(parent);
        combo->setDispatchCode(m_code);
        combo->setFrame(false);
        combo->setDataSource(source);
        combo->setDataField(fieldName);
        // The combo's own drop-down handler is saved before it is replaced and runs last, when the
        // new rows are already in place.
        const std::function<void()> open = combo->OnDropDown;
        combo->OnDropDown = [this, combo, open] {
            m_choices.Load(m_connection(), m_product());
            combo->SetDataSet(&m_choices.Rows());
            if (open) open();
        };
        return combo;
    }
    // Writes the combo's choice to the field through its data link; an editor of another type is
    // ignored.
    void Commit(QWidget* editor) override
    {
        if (auto* combo = qobject_cast<TvqDBLookUpComboBox2*>(editor)) combo->dataLink().UpdateRecord();
    }

private:
    TSupplierChoices& m_choices;
    QString m_code;
    std::function<TADOConnection*()> m_connection;
    std::function<QString()> m_product;
};

} // namespace

void TSupplierChoices::Load(TADOConnection* connection, const QString& product)
{
    // Without a connection the rows of the last load stay as they are.
    if (!connection) return;
    TADODataSet read;
    read.SetConnection(connection);
    // Units that offer the product first (a missing price row sorts last on every backend).
    read.SetCommandText(QStringLiteral(
        "SELECT U.CAUnitNo, U.CAUnitCode, U.CAUnitNm, U.StopUseState, P.Prc, P.PrdWithinNo FROM TAF071 U "
        "LEFT JOIN TAF090 P ON P.SplNo = U.CAUnitNo AND P.PrdWithinNo = :Prd WHERE U.CAUnitTypeNo <> 1 "
        "ORDER BY CASE WHEN P.PrdWithinNo IS NULL THEN 1 ELSE 0 END, U.CAUnitNo"));
    // The product is tested in the join and not in the WHERE clause, so units without a price row
    // for it stay in the list with null P columns.
    read.Parameters().ParamByName(QStringLiteral("Prd")).SetValue(Variant(product));
    read.Open();
    // The rows are closed and the old field definitions cleared before the structure is built
    // again; otherwise each load would add the same six fields once more.
    m_rows.Close();
    m_rows.FieldDefs().Clear();
    m_rows.FieldDefs().Add(QStringLiteral("ID"), ftString, 20);
    m_rows.FieldDefs().Add(QStringLiteral("Code"), ftString, 40);
    m_rows.FieldDefs().Add(QStringLiteral("Name"), ftString, 200);
    m_rows.FieldDefs().Add(QStringLiteral("StopUseState"), ftInteger);
    m_rows.FieldDefs().Add(QStringLiteral("Prc"), ftCurrency);
    m_rows.FieldDefs().Add(QStringLiteral("PrdWithinNo"), ftString, 20);
    m_rows.CreateDataSet();
    for (read.First(); !read.Eof(); read.Next()) {
        const TField& price = read.FieldByName(QStringLiteral("Prc"));
        // The joined key decides, not the price: a unit with a price row whose Prc is null still
        // counts as offering and is shown as "(name)" with no number. The two-argument arg() fills
        // both places in one pass, so a percent sign in a name does no harm.
        const bool offers = !read.FieldByName(QStringLiteral("PrdWithinNo")).IsNull();
        const QString name = read.FieldByName(QStringLiteral("CAUnitNm")).AsString();
        m_rows.Append();
        m_rows.FieldByName(QStringLiteral("ID")).SetValue(read.FieldByName(QStringLiteral("CAUnitNo")).Value());
        m_rows.FieldByName(QStringLiteral("Code")).SetValue(read.FieldByName(QStringLiteral("CAUnitCode")).Value());
        m_rows.FieldByName(QStringLiteral("StopUseState")).SetValue(read.FieldByName(QStringLiteral("StopUseState")).Value());
        m_rows.FieldByName(QStringLiteral("Name"))
            .SetValue(offers ? QStringLiteral("(%1)%2").arg(name, price.IsNull() ? QString() : QString::number(price.AsFloat(), 'f', 2))
                             : name);
        if (offers) {
            m_rows.FieldByName(QStringLiteral("Prc")).SetValue(price.Value());
            m_rows.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(Variant(product));
        }
        m_rows.Post();
    }
    m_rows.First();
}

// Both functions are kept and called at each drop-down, so the list follows the grid's current
// line. What they capture must live as long as the editor.
std::shared_ptr<TGridCellEditor> TSupplierChoices::CellEditor(const QString& dispatchCode, std::function<TADOConnection*()> connection,
                                                              std::function<QString()> currentProduct)
{
    return std::make_shared<TSupplierCellEditor>(*this, dispatchCode, std::move(connection), std::move(currentProduct));
}

} // namespace orvia::modules::purchasing
