#pragma once
// "商品结构管理": the classes, brands, categories and series, each page the
// regular form of its table embedded without its frame. The product form
// opens it on a page with its class path; closing hands back the path chosen
// here. A page's form still adding or editing keeps the window open.

#include "framework/forms/TvqStandardForm.h"

#include <QPointer>

class QTabWidget;

namespace orvia {
class TActionList;
class TvqBaseInputForm;
} // namespace orvia

namespace orvia::modules::products {

class TTAF067_2Form;
class TTAF064Form;
class TTAF075_1Form;
class TTAF065Form;

class TTAF068PrdStructureForm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF068PrdStructureForm(QWidget* parent = nullptr);

    QTabWidget* Pages = nullptr;
    TActionList* Actions = nullptr;
    // "PRDCLS" page 1, "PRDBRD" 2, "BRDCLS" 3, "PRDCATENA" 4, anything else 1 (case aside).
    void SelectPage(const QString& key);
    // The class path the pages select when shown.
    void SetCurrentPath(const QString& path);
    // The path selected on the page shown, kept and returned.
    QString GetCurrentPath();
    // The kind of the page shown: "TAF067", "TAF064", "TAF075" or "TAF065".
    QString PageKind() const;

    // The pages' forms, made when their page is first shown.
    TTAF067_2Form* ClassForm() const;
    TTAF064Form* BrandForm() const;
    TTAF075_1Form* CategoryForm() const;
    TTAF065Form* SeriesForm() const;

protected:
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;

private:
    void showPage(int page);
    // The path of the page's tree; the brand page has none and keeps the path.
    void takePath(int page);
    void embed(TvqRootForm& form, int page, int objectNo);
    void mergeActions(TvqRootForm& form);
    QPointer<TTAF067_2Form> m_classes;
    QPointer<TTAF064Form> m_brands;
    QPointer<TTAF075_1Form> m_categories;
    QPointer<TTAF065Form> m_series;
    QString m_path;
    int m_lastPage = 0;
};

} // namespace orvia::modules::products
