#pragma once
// Printing what a card shows above its photos: a template stored under the
// card's code whose cells are made from the card's information panel, with a
// title; its detail table, when it has one, prints the card's data set.
// "打印设计" designs it (a default one built when the code has none stored),
// "打印预览" and "打印" let the user choose one of the stored templates.

#include <QPointer>
#include <QWidget>
#include <QString>

#include <functional>
#include <memory>

class QDialog;

namespace orvia {
class TDataSet;
class TvqRootForm;
namespace print {
class TStaticTemplate;
}
} // namespace orvia

namespace orvia::modules::assets {

class TPhotoPrinting {
public:
    explicit TPhotoPrinting(TvqRootForm& owner);
    ~TPhotoPrinting();

    // What a card hands over: its data set, the panel to print, the template code and the title.
    void SetUp(TDataSet* data, QWidget* panel, const QString& code, const QString& title);
    bool IsSetUp() const { return m_panel && !m_code.isEmpty(); }
    const QString& Code() const { return m_code; }

    void Design();
    void Preview();
    void Print();
    // The template a code without stored ones starts from: the panel's cells under the title, and the border.
    void BuildDefaultTemplate(print::TStaticTemplate& printTemplate) const;
    // Whether "打印设计" may stand in when the code has no stored template.
    std::function<bool()> DesignAllowed;
    // Runs the preview window (tests look at it); empty: shown modally.
    std::function<void(QDialog&)> RunPreview;

private:
    std::unique_ptr<print::TStaticTemplate> makeTemplate() const;
    // The stored template the user chooses, its data opened; none: the design or the notice.
    std::unique_ptr<print::TStaticTemplate> chooseTemplate();
    void printNow(print::TStaticTemplate& printTemplate);

    TvqRootForm& m_owner;
    TDataSet* m_data = nullptr;
    QPointer<QWidget> m_panel;
    QString m_code, m_title;
};

} // namespace orvia::modules::assets
