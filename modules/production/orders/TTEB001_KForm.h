#pragma once
// "材料清单维护": the material list of one production-order line, kept by
// hand: the materials, their ration per unit of product, the operation that
// draws each, and what is already issued of each. "修改" opens the rows for
// changes, "取BOM数据" puts the product's bill of materials in their place,
// "确定" stores the line's rows through the server in one transaction (which
// refuses a line whose finished goods came in, a twice-listed material and
// an issued material taken out or set below what is issued).

#include "framework/forms/TvqDialog.h"
#include "platform/core/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/db/Event.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"

#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;

namespace orvia {
class TDatasetX;
class TDBGrid;
} // namespace orvia

namespace orvia::modules::production {

class TTEB001_KForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTEB001_KForm(TvqDM& dataModule, QWidget* parent = nullptr);
    ~TTEB001_KForm() override;

    QString OrderBlNo;
    QString OrderBlKindNo = QStringLiteral("TEB001");
    QString OrderPrdWithinNo; // the line to open (optional)
    bool OpenedForProduct = false;
    // What showing does: the order's lines read, the given (or first) line loaded; straight to edit when opened for a product.
    void Prepare();
    // Chooses the order line of the product and loads its rows.
    void ChooseProduct(const QString& product);
    void LoadLineMaterials();
    // Puts the bill of materials of the line's product over the shown rows (IDs of overwritten rows kept).
    void FillFromBOM();
    // The first refusal of the shown rows, empty when they may be stored.
    QString ValidateMaterials();
    bool Editing() const { return m_editing; }
    bool Saved() const { return m_saved; }

    TDataSet DataSetMaterial;
    TDBGrid* Grid() const { return m_grid; }
    QComboBox* OrderPrdBox() const { return m_products; }
    QLineEdit *EditNum = nullptr, *EditCPRK = nullptr, *EditRecord = nullptr;
    TActionList Actions;
    TAction* Action(const char* name) const { return Actions.findAction(QString::fromLatin1(name)); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setEditMode(bool on);
    void renumber();
    void updateLock();
    bool saveLineMaterials();
    void cancelEdit();
    bool confirmCancel();
    void appendRow();
    void materialChanged(TField& field);
    void rationChanged(TField& field);

    int m_lineMark = 0;
    Currency m_lineNum;
    Currency m_received;
    bool m_editing = false;
    bool m_saved = false;
    bool m_filling = false;
    Currency m_previousRation;
    TDataSource m_source;
    TDBGrid* m_grid = nullptr;
    QComboBox* m_products = nullptr;
    std::vector<Event<TField&>::Connection> m_fieldEvents;
    std::vector<Event<TField&, QString&, bool>::Connection> m_textEvents;
    Event<TDataSet&>::Connection m_scroll;
};

} // namespace orvia::modules::production
