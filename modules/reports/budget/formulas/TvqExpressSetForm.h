#pragma once
// "公式设置窗": the editor of one formula of a user report, a row's (kind 1),
// a column's (2) or a cell's (3), with the cell's source of value (its own
// formula, the row's, the column's or entry by hand). It shows the display
// form, names for numbers, and stores the stored form on OK:
//
//     TvqExpressSetForm editor;
//     editor.setDataModule(dm);
//     editor.SetSourceBoxes(true, true, true, true);           // cells only
//     editor.InitExpression("N1", 3, "RN2,办公费,COL1,本月", functions, stored);
//     if (editor.ShowModal() == mrOk) stored = editor.GetExpression();
//
// A text that names what the report does not hold is refused by name, and
// nothing is stored; so is a formula the checker does not accept.

#include "framework/data/formula/ReportSetExpressionsInfo.h"
#include "framework/forms/TvqDialog.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QTextEdit;
class QTimer;
class QToolButton;

namespace orvia {
class TDataSet;
}

namespace orvia::modules::budget {

// The choices the editor offers; each answers nothing when cancelled.
// Tests answer them; the editor's defaults are the pick engine's pickers.
struct FormulaChoices {
    // Several rows of the report in its row tree, several rows as items, several columns.
    std::function<std::optional<QStringList>(const QString& report)> rows, items, columns;
    // One column to accumulate.
    std::function<std::optional<QString>(const QString& report)> addUpColumn;
    // Cells of a report: "CELL['row|column']" references joined by ",".
    std::function<std::optional<QString>(const QString& report)> cells;
    // A get-data function: its code and the display text of the call with its parameters.
    struct Function {
        QString code, display;
    };
    std::function<std::optional<Function>(const QString& report)> function;
    // The parameters of a function call: the stored call, from a code or a stored call.
    std::function<std::optional<QString>(const QString& report, const QString& call)> parameters;
};

class TvqExpressSetForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TvqExpressSetForm(QWidget* parent = nullptr);
    ~TvqExpressSetForm() override;

    static constexpr const char* ErrorExpress = "ErrorExpress";

    void SetSourceBoxes(bool cell, bool row, bool column, bool manual);
    // `list` (ID, Name) names the report's rows (kind 1) or columns (2), or
    // the get-data functions (3); it may be absent. The key of a cell is
    // "row number,row name,column number,column caption".
    void InitExpression(const QString& reportNo, int kind, const QString& key, TDataSet* list, const QString& stored);
    // The stored formula of the text, or "ErrorExpress" (the user told why).
    QString GetExpression();

    // The display text of one stored token.
    QString DisplayOfToken(const QString& token);
    // Puts the text at the insertion point (from = to = -1) or in place of the
    // characters between the two positions; the caret goes behind it.
    void InsertText(const QString& text, int from = -1, int to = -1);
    int InsertionPoint() const { return m_insertAt; }
    bool InsertionAllowed() const { return m_insertAllowed; }
    bool ItemSelected() const { return m_itemSelected; }
    // The caret's logic as a mouse-up at the text box's selection runs it.
    void CaretMoved(bool selectItem = true);

    // The insert buttons and "设置参数" (the handlers the buttons run).
    void ActInsertExecute();
    void actBatInsertExecute();
    void actInsertCellExecute();
    void InsertColumns();
    void actAddUpColExecute();
    void InsertFunction();
    void SetItemParameters();

    FormulaChoices choices;

    QLabel* LbInfomation = nullptr;
    QCheckBox *CheckBox_1 = nullptr, *CheckBox_2 = nullptr, *CheckBox_3 = nullptr, *CheckBox_4 = nullptr;
    QToolButton* ClearExprBtn = nullptr;
    QFrame* VQ_WhitePanel = nullptr;
    QTextEdit* OriginMemo = nullptr;
    QFrame* OperatorPanel = nullptr;
    QFrame* panDelete = nullptr;
    QFrame* VQ_BtnPanel[5] = {};
    QToolButton* VQ_Insert[5] = {};
    QPushButton* BnOk = nullptr;
    QTimer* TimerReportSet = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetSourceCaptions(int kind);
    void ShowInsertButtons(int kind);
    void SourceChanged();
    void sourceClicked(QCheckBox* box);
    void LoadExpression(const QString& stored);
    void InsertToken(const QString& token);
    // Each token of a stored text, shown by its display text at the insertion point.
    void InsertTokens(const QString& stored);
    void OriginMemoChange();
    bool surfaceLocked() const;
    QString cellDisplay(const QString& token);
    QString functionDisplay(const QString& call);
    void BnOkClick();

    QString m_report;
    int m_kind = 3;
    QStringList m_key;
    QHash<QString, QString> m_names;
    int m_insertAt = 0;
    bool m_insertAllowed = true;
    bool m_itemSelected = false;
    std::optional<formula::TViewItem> m_item;
    std::unique_ptr<formula::TReportSetExpressionsInfo> m_info;
    QList<QCheckBox*> m_sources;
};

// The display text of a stored call as the editor shows it: name('captions and values').
QString QuotedCallDisplay(const QString& described);

} // namespace orvia::modules::budget
