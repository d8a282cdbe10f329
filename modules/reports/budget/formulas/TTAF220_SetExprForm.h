#pragma once
// "报表公式设置": which get-data functions a report's formulas may use
// (TAF220.ParalExpressionsList) and which of their parameters are asked once
// for the whole report (ReportParameList). The grid has a row per allowed
// function and a column per parameter ("√" where the function has it); a
// report parameter's column is green. Every change is written at once.

#include "framework/forms/TvqDialog.h"

#include <QStringList>
#include <functional>
#include <optional>

class QTableWidget;

namespace orvia {
class TDataSet;
}

namespace orvia::modules::budget {

class TTAF220_SetExprForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAF220_SetExprForm(QWidget* parent = nullptr);

    QString ReportNo;
    int Execute();
    void Reload();
    // "添加公式", "删除公式", "设置报表参数".
    void actSetExprExecute();
    void ActDeleteExprExecute();
    void actSetParaExecute();

    const QStringList& AllowedFunctions() const { return m_functions; }
    const QStringList& ReportParameters() const { return m_parameters; }

    // The multiple choice over candidates (ID, Code, Name) with the IDs
    // chosen beforehand; the chosen IDs in order, nothing when cancelled.
    // Tests answer it; empty: the pick engine's dialog.
    std::function<std::optional<QStringList>(const QString& caption, TDataSet& candidates, const QStringList& preset)> choose;

    QTableWidget* gridPara = nullptr;

private:
    void FillGrid();
    std::optional<QStringList> chooseFrom(const QString& caption, const QString& sql, const QStringList& codes, const QStringList& preset);
    void writeList(const char* column, const QStringList& codes);
    QStringList m_functions, m_parameters;
    struct Function {
        QString code, name;
        QStringList keys;
    };
    std::vector<Function> m_rows;
    QStringList m_keys, m_captions;
};

} // namespace orvia::modules::budget
