#pragma once
// The print dialog of the bill forms when their kind has stored print
// templates: the strip "请选择套板：" with the names to choose from (the first
// one chosen at the start) and the number of copies. The chosen name is taken
// from the box whenever the dialog closes, also when it was cancelled.

#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class QSpinBox;

namespace orvia {

class TvqPrintDialog : public QDialog {
    Q_OBJECT
public:
    explicit TvqPrintDialog(QWidget* parent = nullptr);

    // Filled by the caller before each Execute, in the order to show.
    QStringList TemplateNames;
    // The text of the template box when the dialog last closed.
    QString ChosenTemplateName;
    int Copies() const;
    void SetCopies(int copies);
    QComboBox* TemplateBox() const { return m_box; }

    // Runs the dialog; true when the user confirmed it.
    bool Execute();
    // Runs the shown dialog in place of the user (tests); none: exec().
    static void SetRunner(std::function<int(TvqPrintDialog&)> runner);

    void done(int result) override;

private:
    QComboBox* m_box;
    QSpinBox* m_copies;
};

} // namespace orvia
