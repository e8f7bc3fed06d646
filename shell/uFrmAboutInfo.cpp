#include "shell/uFrmAboutInfo.h"

#include "app/PubUnit.h"
#include "app/widgets/MainIcons.h"
#include "platform/ui/Desktop.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAboutInfo::TfrmAboutInfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAboutInfo"));
    setWindowTitle(QStringLiteral("关于我们"));

    auto* mark = new QLabel(this);
    mark->setPixmap(productMark(72));
    mark->setAlignment(Qt::AlignTop);

    // The title is trimmed, so any padding it carries for the main window caption does not show
    // here.
    auto* title = new QLabel(AppTitle.trimmed(), this);
    QFont big = title->font();
    // The title grows to 1.6 times the label's default point size and turns bold, so it stands out
    // above the version line.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);
    auto* version = new QLabel(QStringLiteral("版本 ") + AppVersion.trimmed(), this);
    auto* purpose = new QLabel(QStringLiteral("合同登记、收付款项、执行、变更、附件与提醒的管理，多台工作站共用一个数据库。"), this);
    purpose->setWordWrap(true);

    auto* contacts = new QGridLayout;
    contacts->setHorizontalSpacing(12);
    contacts->setVerticalSpacing(4);
    // Label and value pairs from the Maker constants. The website is added separately below,
    // because it needs a link label.
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("技术支持："), Maker::SupportPhone},
        {QStringLiteral("销售热线："), Maker::SalesPhone},
        {QStringLiteral("电子邮件："), Maker::Email},
    };
    int r = 0;
    // r counts the rows used, so after the three contacts the website lands on row 3.
    for (const auto& [label, value] : rows) {
        contacts->addWidget(new QLabel(label, this), r, 0);
        auto* v = new QLabel(value, this);
        // The values can be selected with the mouse, so a number or address can be copied.
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        contacts->addWidget(v, r++, 1);
    }
    contacts->addWidget(new QLabel(QStringLiteral("网址："), this), r, 0);
    // %1 is filled in twice, so the link's target and its visible text are the same address.
    auto* site = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(Maker::Website), this);
    site->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The label does not open external links by itself, so activating the link hands the address
    // to the desktop service.
    connect(site, &QLabel::linkActivated, this, [](const QString& link) { desktop().openUrl(link); });
    contacts->addWidget(site, r, 1);
    // Only the value column takes spare width; the captions keep their natural width.
    contacts->setColumnStretch(1, 1);

    auto* copyright = new QLabel(QStringLiteral("© Lumora 软件。保留所有权利。"), this);
    copyright->setEnabled(false);

    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // As the default button, Enter anywhere in the dialog accepts it.
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(version);
    text->addSpacing(6);
    text->addWidget(purpose);
    text->addSpacing(10);
    text->addLayout(contacts);
    text->addSpacing(10);
    text->addWidget(copyright);

    auto* body = new QHBoxLayout;
    body->setSpacing(18);
    body->addWidget(mark, 0, Qt::AlignTop);
    body->addLayout(text, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 14);
    outer->addLayout(body);
    outer->addSpacing(8);
    outer->addLayout(buttons);
    // The width is fixed and the height follows the layout, so word-wrapping of the purpose line
    // decides the dialog's height.
    setFixedWidth(440);
}
