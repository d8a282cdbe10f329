#pragma once
// A stored report shown as it was made, with no query: its rows, its group
// tree with the stored aggregate values, its shown columns and captions, and
// its conditions (in "制表条件") come from the stored report's document.
//
//     TvqReportViewForm view(container, browser);   // the page kind read first
//     view.setDataModule(dm); view.Initialize(); view.show();
//     view.LoadFromStream(container);

#include "framework/forms/reports/TvqReportFormExtend.h"

#include <QDateTime>

namespace orvia {

class TConditionForm;

class TvqReportViewForm : public TvqReportFormExtend {
    Q_OBJECT
public:
    // Reads the page kind of the stored report's active page; the container is not kept.
    explicit TvqReportViewForm(const QByteArray& container = {}, QWidget* parent = nullptr);

    // The container (or a plain document) read and shown; raises Exception for a damaged one.
    void LoadFromStream(const QByteArray& container);
    // A ".repo" file read and shown; raises Exception when it cannot be read.
    void LoadFromFile(const QString& fileName);
    // Builds the whole view from the document; nothing for an empty text. Raises
    // Exception for a text that is no document or lacks one of its parts.
    void LoadDocument(const QString& text);

    // "查看制表条件": the conditions window, made on first need.
    TConditionForm* Conditions();
    void ActionConditionExecute();
    // "从文件载入": asks for a ".repo" file; tests answer in its place.
    std::function<QString(QWidget*)> AskOpenFileName;
    void ActionLoadFromFileExecute();

    int PageKind = 0;
    TClientDataSet StoredData;
    QString StoredTitle;
    QString ReportCaption;
    QString MakerName;
    QDateTime MakeTime;

protected:
    void FormShow() override;
    void CreatePages() override;
    void DropTempView() override {}
    bool UseTempView() override { return false; }
    bool ShowLayoutButtons() override { return false; }

private:
    // The stored aggregate values over the rebuilt group tree.
    void restoreGroupValues(const struct TXmlNode& groupData);
    TConditionForm* m_conditions = nullptr;
};

} // namespace orvia
