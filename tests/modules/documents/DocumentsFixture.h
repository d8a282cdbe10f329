#pragma once
// Company documents over a seeded account set on each backend, on the
// program's path to the data server. Besides the seed's super user (0001,
// 综合部) and operator (0002 采购员, 采购部 "/02/"): 0031 张三 of 采购一组
// ("/02/0201/", under 采购部) and 0032 李四 of 综合部. A catalogue tree 总目录
// (C1) > 制度目录 (C2, managed by 0031) and four kinds: K1 通知公告 (C1,
// managed by "A01,0002"), K2 规章制度 (C2, no managers of its own), K3 技术文章
// (C1, "00021,B0002": not 0002), K4 停用种类 (managed by 0002, stopped).

#include "tests/modules/ModuleFormsFixture.h"
#include "tests/support/LogIn.h"

#include "framework/data/datamodules/Permission.h"
#include "modules/documents/core/TDocumentRule.h"

#include <QFile>
#include <QTemporaryDir>

namespace orvia::testing {

class DocumentsTest : public ProgramPath<ModuleFormsTest> {
protected:
    void SetUp() override
    {
        ProgramPath<ModuleFormsTest>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, ListSn, StopUseState) VALUES ('0201', '0201', '采购一组', '/02/0201/', 3, 1)"));
        for (const auto& [no, name, dept] : {std::tuple{"0031", "张三", "0201"}, std::tuple{"0032", "李四", "01"}}) {
            direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('%1', '%1', '%2', 1)")
                       .arg(QLatin1String(no), QString::fromUtf8(name)));
            direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, ComNo, DeptNo, StopUseState) VALUES ('%1', '01', '%2', 1)").arg(QLatin1String(no), QLatin1String(dept)));
        }
        direct(QStringLiteral("INSERT INTO TAM006 (CatalogNo, CatalogCode, CatalogName, ParentCatalogNo, NoPath, NamePath, Listsn, Managemanlist) VALUES "
                              "('C1', '01', '总目录', NULL, '/C1/', '总目录/', 1, NULL), ('C2', '0101', '制度目录', 'C1', '/C1/C2/', '总目录/制度目录/', 2, '0031')"));
        direct(QStringLiteral("INSERT INTO TAM001 (KindNo, KindName, AscrpCatalogNo, Managemanlist, StartUseState) VALUES "
                              "('K1', '通知公告', 'C1', 'A01,0002', 1), ('K2', '规章制度', 'C2', NULL, 1), "
                              "('K3', '技术文章', 'C1', '00021,B0002', 1), ('K4', '停用种类', 'C1', '0002', 0)"));
        asOperator();
    }
    void asOperator() { logInAs(seed::seeded::OperatorLoginId, "0002", "采购员"); }
    void asSuperUser() { logInAs(seed::seeded::SuperUserLoginId, "0001", "系统管理员"); }
    void logInAs(int loginId, const char* empNo, const char* name)
    {
        ASSERT_EQ(logIn(dm->DBConn, loginId, seededPassword(loginId)), 0);
        for (TLoginInfo* info : {&dm->LoginInfo, dm->Permission ? dm->Permission->GetLoginInfo() : nullptr}) {
            if (!info) continue;
            info->LoginID = loginId;
            info->HandlerNo = QString::fromLatin1(empNo);
            info->HandlerNm = QString::fromUtf8(name);
        }
    }
    modules::documents::TDocumentRule rule() { return modules::documents::TDocumentRule(dm->DBConn); }
    static modules::documents::DocumentInput document(const char* kind, const QString& title, const QString& html = QStringLiteral("<p>正文</p>"))
    {
        modules::documents::DocumentInput d;
        d.kindNo = QString::fromLatin1(kind);
        d.title = title;
        d.html = html;
        return d;
    }
    // A new document saved by whoever is logged in: its DocID.
    QString saved(modules::documents::DocumentInput d)
    {
        rule().Save(0, d);
        return d.docId;
    }
    static QString refusal(const std::function<void()>& work)
    {
        try {
            work();
            return {};
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    }
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_files.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QTemporaryDir m_files;
};

} // namespace orvia::testing
