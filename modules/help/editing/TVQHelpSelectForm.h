#pragma once
// "字典选择窗": the help rows that several dictionary entries of their name
// would fit, each with its candidates ("[已选]" the one linked, "[待选]" the
// others); the user picks one per row.

#include "framework/forms/TvqRootForm.h"
#include "modules/help/editing/HelpEditRows.h"
#include "modules/help/editing/HelpPhrases.h"

class QListWidget;
class QPushButton;
class QTextEdit;

namespace orvia::help {

class TVQHelpSelectForm : public TvqRootForm {
    Q_OBJECT
public:
    explicit TVQHelpSelectForm(QWidget* parent = nullptr);
    void SetHelpRows(const QList<HelpEditRow*>& rows);
    void SetDictionary(const QList<THelpPhrase>& dictionary);
    // The candidates of the current row.
    QList<THelpPhrase> Candidates() const;
    // Links the current row to its candidate of that position.
    void SelectPhrase(int candidate);

    QListWidget* ResultGrid = nullptr;
    QTextEdit* HelpText = nullptr;
    QPushButton* BtnPost = nullptr;
    QPushButton* BtnCancel = nullptr;

private:
    void showCandidates();
    QList<HelpEditRow*> m_rows;
    QList<THelpPhrase> m_dictionary;
};

} // namespace orvia::help
