#pragma once
// "系统公式取数": picks one piece of a statement formula. Kind 1 (the tab
// "系统公式取数"): a get-data function of those the report object offers
// (TAC030), all of them without an object. Kind 2 ("报表项目取数"): a report
// or template from the list, or, in item mode, items of one template ticked
// as added or subtracted, which give the display formula of their sum.

#include "framework/data/formula/ItemSumFormula.h"
#include "framework/forms/TvqDialog.h"

class QListWidget;
class QTabBar;
class QTableWidget;
class QTextEdit;

namespace orvia {

class TSetFetchDataForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TSetFetchDataForm(QWidget* parent = nullptr);

    bool ItemMode = false;
    QString ObjectNo, ParentProjNo, ItemTemplateNo, InitialSelection;
    // Reads the lists for the kind (1 or 2) as the tab shows it.
    void SetFetchKind(int kind);
    int GetFetchKind() const { return m_kind; }
    // Kind 1: the function's number; kind 2: the chosen report's number.
    QString GetResultKey() const;
    // Kind 1: the function's name; kind 2 in item mode the item sum, else the report's number.
    QString GetResultText() const;
    // The item rows of the template (item mode), ticked by InitialSelection.
    void LoadReportItems();
    void SetTick(int row, bool addition, bool on);
    // OK: false (with the message shown) while nothing is chosen.
    bool Accept();

    QTabBar* TabControl = nullptr;
    QTableWidget* gridTAF224 = nullptr;
    QListWidget* RelevancySubjectList = nullptr;
    QTableWidget* datasetTreeDSGrid = nullptr;
    QTextEdit* OriginMemo = nullptr;

private:
    void fillItems();
    void refreshPreview();
    int m_kind = 0;
    QString m_itemReportName;
    QString m_resultText;
    std::vector<TItemTick> m_items;
    std::vector<std::pair<QString, QString>> m_functions, m_reports; // number, name
    bool m_filling = false;
};

} // namespace orvia
