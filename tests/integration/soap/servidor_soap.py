"""A loopback SOAP server for the proxy tests: zeep builds its answers from the WSDL files our
writer produced; a few paths answer a fault, an HTTP error or hand-written RPC/encoded XML;
"bruto/NOME" answers the bytes of the file NOME in PASTA_WSDL, as the test wrote them.

usage: servidor_soap.py PASTA_WSDL [--tls CERTIFICADO CHAVE]
Prints the port it listens on (127.0.0.1), then serves until killed.
"""
import base64
import gzip
import http.server
import os
import ssl
import sys
import urllib.parse
from decimal import Decimal

from lxml import etree
from zeep import Client, xsd
from zeep.transports import Transport

PASTA = os.path.dirname(os.path.abspath(__file__))
LOCAIS = {'http://schemas.xmlsoap.org/soap/encoding/': os.path.join(PASTA, 'soapenc.xsd')}
XS = 'http://www.w3.org/2001/XMLSchema'
DOMINIO = 'http://schemas.datacontract.org/2004/07/Teste.Dominio'


class TransporteLocal(Transport):
    def load(self, url):
        if url in LOCAIS:
            with open(LOCAIS[url], 'rb') as f:
                return f.read()
        if url.startswith('http'):
            raise IOError('sem rede nos testes: ' + url)
        return super().load(url)


def esquema():
    s = etree.Element('{%s}schema' % XS, nsmap={'xs': XS}, id='Tabela')
    etree.SubElement(s, '{%s}element' % XS, name='Tabela')
    return s


def resposta_pedido(op, pedido_recebido, cabecalhos):
    mensagem = '%s|%s|%s' % (cabecalhos.get('SOAPAction'), cabecalhos.get('Content-Type'),
                             pedido_recebido.Numero)
    pedido = {
        'Numero': 42, 'Cliente': 'Zé Ninguém', 'Emissao': '2024-05-01T13:45:00.250-03:00',
        'Itens': {'Item': [{'Codigo': 'A1', 'Quantidade': 2, 'Preco': Decimal('10.50')},
                           {'Quantidade': 1, 'Preco': xsd.Nil}]},
        'Etiquetas': {'string': ['x', '']}, 'Situacao': 'Fechado', 'Anexo': b'\x00\x01abc',
        'Principal': xsd.Nil, 'Urgente': True, 'Peso': 1.25}
    return op.output.serialize(EnviaPedidoResult={
        'Codigo': 1, 'Mensagem': mensagem, 'Pedido': pedido, '_value_1': esquema()})


RPC_CEP = '''<?xml version="1.0" encoding="utf-8"?>
<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"
 xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/"
 xmlns:xsd="http://www.w3.org/2001/XMLSchema"
 xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:c="urn:Teste-ICep">
<SOAP-ENV:Body SOAP-ENV:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">
<c:BuscaEnderecosResponse>
 <return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="c:CepStruct[2]">
  <item href="#1"/>
  <item xsi:type="c:CepStruct"><Cep xsi:type="xsd:string">01002-000</Cep>
   <Logradouro xsi:type="xsd:string">Rua Dois</Logradouro><Numero xsi:type="xsd:int">2</Numero>
  </item>
 </return>
</c:BuscaEnderecosResponse>
<c:CepStruct id="1" xsi:type="c:CepStruct"><Cep xsi:type="xsd:string">01001-000</Cep>
 <Logradouro xsi:type="xsd:string">Praça da Sé</Logradouro><Numero xsi:type="xsd:int">1</Numero>
</c:CepStruct>
</SOAP-ENV:Body></SOAP-ENV:Envelope>'''.encode()

RPC_DADOS = b'''<?xml version="1.0" encoding="utf-8"?>
<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"
 xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/"
 xmlns:xsd="http://www.w3.org/2001/XMLSchema"
 xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:c="urn:Teste-ICep">
<SOAP-ENV:Body><c:DadosResponse>
 <OwnerData xsi:type="xsd:string">contexto</OwnerData>
 <return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="xsd:anyType[3]">
  <item xsi:type="xsd:int">7</item><item xsi:type="xsd:string">sete</item>
  <item xsi:type="xsd:boolean">true</item>
 </return>
 <Total xsi:type="xsd:int">3</Total>
</c:DadosResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>'''

FALHA = '''<?xml version="1.0" encoding="utf-8"?>
<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><s:Fault>
<faultcode>s:Client</faultcode><faultstring>Pedido recusado: cliente bloqueado
</faultstring></s:Fault></s:Body></s:Envelope>'''.encode()


class Servico(http.server.BaseHTTPRequestHandler):
    clientes = {}
    pasta = ''

    def log_message(self, *args):
        pass

    def responde(self, status, corpo, tipo='text/xml; charset=utf-8', comprime=False):
        if comprime:
            corpo = gzip.compress(corpo)
        self.send_response(status)
        self.send_header('Content-Type', tipo)
        if comprime:
            self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(corpo)))
        self.end_headers()
        self.wfile.write(corpo)

    def resultado_http(self, metodo, consulta):
        campos = urllib.parse.parse_qs(consulta, keep_blank_values=True)
        raiz = etree.Element('{%s}Resultado' % DOMINIO, nsmap={None: DOMINIO})
        etree.SubElement(raiz, '{%s}Codigo' % DOMINIO).text = campos['numero'][0]
        etree.SubElement(raiz, '{%s}Mensagem' % DOMINIO).text = (
            metodo + ' ' + campos['token'][0])
        self.responde(200, etree.tostring(raiz, xml_declaration=True, encoding='utf-8'))

    def do_GET(self):
        caminho, _, consulta = self.path.partition('?')
        if caminho != '/http/Consulta':
            return self.responde(404, b'nada', 'text/plain')
        self.resultado_http('GET', consulta)

    def do_POST(self):
        corpo = self.rfile.read(int(self.headers.get('Content-Length', 0)))
        caminho = self.path.strip('/')
        if caminho == 'http/Consulta':
            return self.resultado_http('POST', corpo.decode())
        if caminho.startswith('bruto/'):
            with open(os.path.join(Servico.pasta, os.path.basename(caminho)), 'rb') as f:
                return self.responde(200, f.read())
        if caminho == 'falha':
            return self.responde(500, FALHA)
        if caminho == 'erro500':
            return self.responde(500, b'<html>quebrou</html>', 'text/html')
        if caminho == 'rpc':
            acao = self.headers.get('SOAPAction', '')
            return self.responde(200, RPC_DADOS if 'Dados' in acao else RPC_CEP)
        porta = 'ITransacao' if caminho == 'transacao' else 'IPedidos'
        binding = self.clientes[porta].service._binding
        envelope = etree.fromstring(corpo)
        nome = etree.QName(envelope.find('{*}Body')[0]).localname
        op = binding.get(nome)
        entrada = op.input.deserialize(envelope)
        if nome == 'EnviaPedido':
            saida = resposta_pedido(op, entrada, self.headers)
        elif nome == 'Consulta':
            saida = op.output.serialize(ConsultaResult={'Codigo': entrada.numero,
                                                        'Mensagem': xsd.Nil})
        else:
            campos = [{'key': c.value, 'value': c.key} for c in reversed(entrada.fields)]
            saida = op.output.serialize(**{'return': {'fields': campos}})
        comprime = caminho == 'gzip' and 'gzip' in self.headers.get('Accept-Encoding', '')
        self.responde(200, etree.tostring(saida.content, xml_declaration=True,
                                          encoding='utf-8'), comprime=comprime)


def main():
    pasta = sys.argv[1]
    Servico.pasta = pasta
    for porta in ('IPedidos', 'ITransacao'):
        Servico.clientes[porta] = Client(os.path.join(pasta, porta + '.wsdl'),
                                         transport=TransporteLocal())
    servidor = http.server.HTTPServer(('127.0.0.1', 0), Servico)
    if len(sys.argv) > 2 and sys.argv[2] == '--tls':
        contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        contexto.load_cert_chain(sys.argv[3], sys.argv[4])
        servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True)
    print(servidor.server_address[1], flush=True)
    servidor.serve_forever()


main()
