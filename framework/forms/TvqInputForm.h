#pragma once
// The bill input form with an editable detail grid under the master panel:
// Enter walks to the next editable column and appends a row after the last
// one, Down on the last row appends a row, the first entry into an empty grid
// appends one; new rows left empty are dropped before a save; the money,
// quantity and cost columns the operator may not see are hidden; a bill may
// be entered continuously ("连续录入").

#include "framework/forms/DepotActionRules.h"
#include "framework/forms/TvqBaseInputForm.h"

#include <QPoint>
#include <memory>

class QCheckBox;
class QFrame;
class QTabWidget;

namespace orvia {

class TColumn;
class TGridColumnAutoFit;
class TGridSelect;
class TStockActions;

class TvqInputForm : public TvqBaseInputForm {
    Q_OBJECT
public:
    explicit TvqInputForm(const TBillFormDescriptor& descriptor, QWidget* parent = nullptr);
    ~TvqInputForm() override;

    QCheckBox* ContAppendBox() const { return m_contAppend; }
    // The detail pages under the master (PgCtlDetail in panDetail); their
    // first page, TabSheet1 "明细记录", holds the lines' grid. None without lines.
    QFrame* panDetail() const { return m_panDetail; }
    QTabWidget* PgCtlDetail() const { return m_pgCtlDetail; }
    // The strip under the bill (panBottom) with heirs' status controls (panStatusBar).
    QFrame* panStatusBar() const { return m_panStatusBar; }
    QWidget* CheckPanel() const { return m_checkPanel; }

    // A row is empty when every editable column shows "", "0" or "0.00".
    bool IsEmptyRow(TDBGrid& grid) const;
    // Whether a new row of the grid is empty (the grid's edit is posted first).
    bool HasEmptyNewRow(TDBGrid& grid);
    // "新增" of the lines also waits while an empty new line exists.
    void AppendDetailUpdate(TAction* action) override;
    // 0: the master alone; 1: the same, with the lines' grid on the master
    // panel; 2: the master above its lines.
    void SetBillMode(uint8_t mode) override;
    // The column fitter of the detail grid, made with the form.
    TGridColumnAutoFit* GridAutoFit() const { return m_autoFit; }
    // Deletes the new rows that were left empty, of every detail grid.
    void RemoveEmptyDetailRows();

    void SetFormState(uint8_t state) override;
    void GridTitleButtonClick(const QString& fieldName) { gridTitleClick(fieldName); }
    const QString& SortDirection() const { return m_sortDirection; }
    // The sort image of a title of the lines' grid (1 up, -1 down, 0 none),
    // given the marker of the dataset's own sort.
    int GridCalcTitleImage(const TColumn& column, int marker) const;

    // ---- stock in and out of the selected bill
    // The source bill of stock in (0) or out (1): the rule's kind and the
    // selected row's number; module forms name another source here.
    virtual void GetDepotBill(int direction, QString& blKindNo, QString& blNo);
    // Started on a stock form by the bill it is made from (stock forms implement it).
    virtual void DoDepotAction(const QString& blKindNo, const QString& blNo) {}
    // Heirs set up the detail grid's column fitter here, right after it is made.
    virtual void InitGridAutoFit(TGridColumnAutoFit&) {}
    TDepotBillState DepotBillState();
    void ActInDepotExecute();
    void ActOutDepotExecute();
    void ActOutInDepotExecute();
    void ActCancelInDepotExecute();
    void ActCancelOutDepotExecute();
    void ActCancelOutInDepotExecute();
    TStockActions& StockActions() { return *m_stock; }
    // The row selector of the result list, when an heir sets one.
    TGridSelect* GridSelect = nullptr;
    // The ticked bills of the row selector, else the current row's, each in
    // single quotes and comma-separated; empty without a selector.
    virtual QString GetCheckedKeyList();
    bool GetContinueAppend() const override;

    // The field of the detail grid's selected column, empty when none.
    virtual QString GetGridCurrentField();
    // Copies the current line's value of that field into the current and
    // every following line (only the empty ones when asked), with or without
    // the field's change handler; the current line stays current.
    virtual void RepeatColumnValue(bool onlyEmpty, bool fireEvents);

    // The maker's code (FactNo1) and mnemonic code (PrdCode1) of a line's product.
    void CalcProductCodes(TDataSet& row);

    // Where the print template's detail table starts (template units).
    virtual QPoint GetPrintDetailOrigin() const;
    // The detail grid as the template's detail table.
    void FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate) override;
    // The base's head and the controls of panStatusBar.
    void FillPrintTemplateHead(print::TBillPrintTemplate& printTemplate) override;

protected:
    // Lines of products get the two product columns before they first open empty.
    void OpenEmptyDetail() override;
    void LoadCurrentBill() override;
    void PrepareDetailForSave() override;
    void FocusBeforeAction() override;
    void AfterSaveRan() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter and Down in the detail grid; true when the key was used.
    virtual bool GridKeyDown(TDBGrid& grid, int key);
    void FormShow() override;
    void FormCreate() override;
    // The rule reads the result's details of the current list row.
    void TimerRefreshTimer() override;

private:
    bool isEditableColumn(TDBGrid& grid, int index) const;
    // Whether new lines may be started in the grid now.
    bool mayAppendLines(TDBGrid& grid) const;
    // The update of "新增" on every change of the lines; never posts a line being entered.
    void updateAppendDetail();
    // Whether an empty new line exists, answered without posting the line being entered:
    // that line by its own buffer, the others as the last walk over them found.
    bool emptyNewLineSeen(TDBGrid& grid);
    bool emptyNewLineSeen(TDBGrid& grid, TDataSet& lines, const TBookmark& skip);
    // Empty as the grid's editable columns show it: of the current line, or of another cursor's line.
    bool rowEmpty(TDBGrid& grid, const TDataSet* row) const;
    bool m_checkingLines = false;
    bool m_appendDetailRuns = false;
    TGridColumnAutoFit* m_autoFit = nullptr; // a child of the grid
    // Where the detail grid stood before a bill mode moved it.
    QWidget* m_gridHome = nullptr;
    int m_gridHomeIndex = -1;
    // A title click sorts the detail rows and numbers them again (RowNo).
    void gridTitleClick(const QString& fieldName);
    // Adds the two product columns to the closed lines; false when they need none.
    bool addProductColumns();
    bool shownText(TDataSet& row, const QString& fieldName, QString& text);
    QStringList sortValues(const QString& fieldName);
    QString m_sortDirection; // "", "UP" or "DOWN": the form's, not a field's
    QString m_sortedField;
    void widenForTitleImage(const QString& fieldName);
    friend class TStockActions;
    std::unique_ptr<TStockActions> m_stock;
    void selectColumn(TDBGrid& grid, int index);
    QWidget* m_checkPanel;
    void makeDetailPages(TDBGrid& grid);
    QFrame* m_panDetail = nullptr;
    QTabWidget* m_pgCtlDetail = nullptr;
    QFrame* m_panBottom;
    QFrame* m_panStatusBar;
    QCheckBox* m_contAppend;
};

} // namespace orvia
