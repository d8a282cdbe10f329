#pragma once
// "序列号编辑界面": the serial numbers of the goods on one saved stock bill,
// a row per unit of each serial-managed line (a line of 5 offers five rows),
// scanned or typed part by part, checked as they come (a number typed twice;
// an incoming one already in stock; an outgoing one the bill's depot does not
// hold of the line's product) and stored with "确定", where the server checks
// them all again against the stock of that moment. With "扫描" a refusal is a
// sound instead of a message. Enter walks the parts, then the rows, then on
// to the next line; "查找商品:" goes straight to a line of the bill. View
// only, the rows cannot be changed and the window only closes.

#include "framework/forms/TvqDialog.h"
#include "modules/lending/serials/SerialGroups.h"
#include "platform/db/DataSet.h"
#include "platform/db/Event.h"

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QPushButton;

namespace orvia {
class TDataSource;
class TDBGrid;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::lending {

class TTBC025ManageListNoForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTBC025ManageListNoForm(QWidget* parent = nullptr);
    ~TTBC025ManageListNoForm() override;

    void SetBill(const QString& kind, const QString& billNo);
    void SetDetailSql(const QString& select);
    void SetComNo(const QString& company) { m_company = company; }
    void SetDepotNo(const QString& depot) { m_depot = depot; }
    void SetViewOnly(int viewOnly) { m_viewOnly = viewOnly != 0; }

    // The bill's serial-managed lines and their serial rows, read (the first show does it).
    void Load();
    // "确定": checked and stored; false with the reason shown when refused.
    bool Save();

    // The lines (left) and the serial rows of the line shown (right).
    TDataSet Products;
    TDataSet Serials;
    QCheckBox* ScanMode() const { return m_scan; }
    // "查找商品:": offers the bill's products; choosing one shows its line.
    TvqLookUpComboBox2* ProductFinder() const { return m_finder; }
    TDBGrid* SerialGrid() const { return m_serialGrid; }
    TDBGrid* ProductGrid() const { return m_productGrid; }
    QPushButton* BtnOk() const { return m_ok; }
    const TSerialGroups& Groups() const { return *m_groups; }
    // What an out-bill's part cell offers for the line shown: that part of each number the depot
    // holds of the line's product, or of the bill's own numbers.
    QStringList OfferedParts(const QString& part);

    // Registers the window under its own name as the serial-number routine of the bill forms.
    static void Register();
    // Runs the window the routine made (tests answer it); none: shown modally.
    static std::function<int(TTBC025ManageListNoForm&)> RunWindow;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool incoming() const;
    bool ownRows() const;
    void showLine();
    // Enter in the serial grid: the next part, else the next row, else the first row of the next line.
    void enterPressed();
    bool selectEditablePart(int after);
    void findProduct();
    void partChanged(TField& part);
    void refuse(const QString& text);
    QString storedText() const;
    QStringList partsOfLine() const;
    QString productName(const QString& product) const;
    // Whether the current serial row has every part of the group filled.
    bool rowComplete(const QString& group) const;
    void countCompletion();
    bool inStockElsewhere(const QString& listNo, QString& product) const;
    bool heldByDepot(const QString& listNo, const QString& product) const;
    bool partHeldByDepot(const QString& part, const QString& value, const QString& product) const;

    QString m_kind, m_billNo, m_detailSql, m_company, m_depot;
    bool m_viewOnly = false, m_loaded = false, m_busy = false;
    std::unique_ptr<TSerialGroups> m_groups;
    TDataSource *m_productSource = nullptr, *m_serialSource = nullptr;
    TDBGrid *m_productGrid = nullptr, *m_serialGrid = nullptr;
    QCheckBox* m_scan = nullptr;
    TvqLookUpComboBox2* m_finder = nullptr;
    QPushButton* m_ok = nullptr;
    std::vector<Event<TField&>::Connection> m_partLinks;
    Event<TDataSet&>::Connection m_lineScroll;
};

} // namespace orvia::modules::lending
