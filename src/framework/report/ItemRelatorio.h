#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>

namespace vorna::framework {

// One element on a report band: a label, a data text bound to a field, a system-data field
// (issue date or page number), an image or a horizontal line. The geometry is in report
// units, relative to the band; a report unit is one screen pixel at 96 per inch, the unit of
// the grids' column widths.
class ItemRelatorio : public QObject
{
    Q_OBJECT

public:
    enum class Tipo { Rotulo, TextoDados, DadoSistema, Imagem, Linha };
    enum class Sistema { DataHora, NumeroPagina };
    // Elements aligned to the band follow its edge whatever their left position says.
    enum class AlinhaBanda { Nenhum, Esquerda, Direita };

    ItemRelatorio(Tipo tipo, const QString &nome, QObject *parent = nullptr);

    Tipo tipo() const { return mTipo; }

    QRect geometria() const { return mGeometria; }
    void setGeometria(const QRect &r) { mGeometria = r; }
    int left() const { return mGeometria.left(); }
    void setLeft(int left) { mGeometria.moveLeft(left); }
    int width() const { return mGeometria.width(); }
    // First unit right of the element.
    int direita() const { return mGeometria.left() + mGeometria.width(); }

    AlinhaBanda alinhaBanda() const { return mAlinhaBanda; }
    void setAlinhaBanda(AlinhaBanda a) { mAlinhaBanda = a; }
    Qt::Alignment alinhamento() const { return mAlinhamento; }
    void setAlinhamento(Qt::Alignment a) { mAlinhamento = a; }

    QFont fonte() const { return mFonte; }
    void setFonte(const QFont &f) { mFonte = f; }
    bool transparente() const { return mTransparente; }
    void setTransparente(bool t) { mTransparente = t; }
    bool habilitado() const { return mHabilitado; }
    void setHabilitado(bool h) { mHabilitado = h; }

    QString texto() const { return mTexto; }
    void setTexto(const QString &t) { mTexto = t; }
    QString campo() const { return mCampo; }
    void setCampo(const QString &c) { mCampo = c; }
    Sistema sistema() const { return mSistema; }
    void setSistema(Sistema s) { mSistema = s; }

    QImage imagem() const { return mImagem; }
    void setImagem(const QImage &i) { mImagem = i; }
    // 0 until the image's final picture is set.
    int tag() const { return mTag; }
    void setTag(int t) { mTag = t; }

    // Where the element lies on a band of `larguraBanda` units.
    QRect geometriaNaBanda(int larguraBanda) const;

private:
    Tipo mTipo;
    QRect mGeometria;
    AlinhaBanda mAlinhaBanda = AlinhaBanda::Nenhum;
    Qt::Alignment mAlinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    QFont mFonte;
    bool mTransparente = true;
    bool mHabilitado = true;
    QString mTexto;
    QString mCampo;
    Sistema mSistema = Sistema::DataHora;
    QImage mImagem;
    int mTag = 0;
};

// The report's font: Arial, or the closest sans serif of the machine, at `pontos` points,
// sized in report units so that it scales with the page on every device.
QFont fonteRelatorio(double pontos, bool negrito = false);

} // namespace vorna::framework
