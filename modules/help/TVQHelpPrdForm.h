#pragma once
// "产品帮助页", the help centre's first page: the product's introduction, its
// main flow chart, and its top-level systems as links to their pages; a
// product of one system (besides its base system) shows that system's
// objects instead.

#include "framework/forms/TvqRootForm.h"
#include "modules/help/TVqHelpObjectPage.h"

class QLabel;

namespace orvia {
class TObjectFlowViewForm;
}

namespace orvia::help {

class THelpLabel;

class TVQHelpPrdForm : public TvqRootForm {
    Q_OBJECT
public:
    explicit TVQHelpPrdForm(QWidget* parent = nullptr);

    void SetNavigateEvent(TNavigateEvent event) { m_navigate = std::move(event); }
    void Rebuild();
    // The product's one system, when it has only one; else empty.
    QString CurrentSysNo() const { return m_currentSysNo; }

    QLabel* PanelPrdName = nullptr;
    QLabel* RichEditDecr = nullptr;
    QWidget* PanelFlow = nullptr;
    QWidget* PanelObject = nullptr;
    QWidget* PanelSubSys = nullptr;
    QWidget* PanelBtn = nullptr;
    QList<THelpLabel*> Links(QWidget* panel) const;
    TObjectFlowViewForm* FlowForm() const { return m_flow; }

private:
    void fillLinks(QWidget* panel, const QString& heading, const QList<QPair<QString, QString>>& links, int kind);

    QString m_currentSysNo;
    TNavigateEvent m_navigate;
    TObjectFlowViewForm* m_flow = nullptr;
};

} // namespace orvia::help
