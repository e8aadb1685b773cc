#include "ContratosTeste.h"

#include <gtest/gtest.h>

using namespace vorna::integration::soap;

TEST(Registro, ClassesEPortasRegistradas)
{
    teste::registraTeste();
    teste::registraTeste();
    const auto *porta = InvRegistry().busca(u"IPedidos"_qs);
    ASSERT_TRUE(porta);
    EXPECT_EQ(porta->operacoes.size(), 2u);
    EXPECT_EQ(porta->acaoSoapDe(u"Consulta"_qs), u"http://tempuri.org/IPedidos/Consulta"_qs);
    EXPECT_EQ(RemClassRegistry().propriedadesDe(typeid(teste::Pedido2)).size(), 10u);
}
