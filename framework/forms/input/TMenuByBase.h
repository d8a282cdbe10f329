#pragma once
// The drop-down menu of the objects related to a bill kind, built once from
// the account set: the bill kinds related to the host's kind (type "1") or
// its related reports (type "2"), limited to the objects in use for the
// product and, for an operator other than the super user, to the objects he
// may use. For type "1" and a kind shown in the menus the administrative
// entries of the host's own object come first: "权限设置", the detail-page
// rights, "功能配置" (bound by the host) and, last, "单据设置" for a kind with
// identity numbers.

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QAction;
#include <QMenu>
class QWidget;

namespace orvia {

class TvqDM;

class TMenuByBase : public QObject {
    Q_OBJECT
public:
    explicit TMenuByBase(QWidget* ownerForm);
    ~TMenuByBase() override;

    // Run by every related item ("MenuByBase" + the related bill kind).
    std::function<void(QAction*)> OnRelatedClick;
    // The host's action that opens its detail-page rights; none: no such item.
    QPointer<QAction> DetailPopeAction;
    // Whether the operator may change the kind's numbering settings.
    bool Editable = false;

    // Builds the menu (once per call) and returns it; the menu lives as long as this builder.
    QMenu* GetPopupMenu(TvqDM& dm, int loginId, const QString& blKindNo, const QString& relevancyType);
    QMenu* Menu() const { return m_menu; }
    const QString& BlKindNo() const { return m_blKindNo; }
    // The related item's bill kind: its name from the 11th character on.
    static QString RelatedKindOf(const QAction* item);

private:
    void buildMenu(TvqDM& dm);
    void popeMenuClick();
    void billSetClick();

    QWidget* m_owner;
    QPointer<QMenu> m_menu;
    QString m_blKindNo;
    QString m_relevancyType;
    int m_loginId = 0;
    int m_objectNo = 0;
};

} // namespace orvia
