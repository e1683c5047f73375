#include "toolkit/standardicons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

namespace toolkit {

namespace {

// A standard icon of the style, taken from it when it is first drawn or measured. These icons
// are the same for every control, so none is asked for.
class DeferredIcon : public QIconEngine {
public:
    DeferredIcon(QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

    QIconEngine* clone() const override { return new DeferredIcon(*this); }
    QString key() const override { return QStringLiteral("talv.deferred"); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return false; }

private:
    QIcon icon()
    {
        if (taken_.isNull() && style_)
            taken_ = style_->standardIcon(which_);
        return taken_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    QIcon taken_;
};

class DeferringStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override
    {
        // The overflow buttons of menu bars and tool bars: the icons asked for at start.
        if (which != SP_ToolBarHorizontalExtensionButton &&
            which != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(which, option, widget);
        return QIcon(new DeferredIcon(baseStyle(), which));
    }
};

} // namespace

void deferStandardIcons()
{
    if (dynamic_cast<DeferringStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(
        new DeferringStyle(QStyleFactory::create(QApplication::style()->name())));
}

} // namespace toolkit
