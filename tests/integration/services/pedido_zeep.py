"""Prints the request envelope that zeep builds for one operation of a WSDL.

Usage: pedido_zeep.py <wsdl> <operation> <arguments as JSON>
In the arguments, {"$nil": true} stands for a nil element and {"$base64": "..."} for bytes.
"""
import base64
import json
import os
import sys

from lxml import etree
from zeep import Client, Settings, xsd
from zeep.transports import Transport

# The SOAP encoding schema the RPC/encoded WSDLs import, kept beside the run-time's tests.
CODIFICACAO = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'soap',
                           'soapenc.xsd')


class TransporteLocal(Transport):
    """Nothing from the network: the encoding schema comes from the file above."""

    def load(self, url):
        if url == 'http://schemas.xmlsoap.org/soap/encoding/':
            with open(CODIFICACAO, 'rb') as f:
                return f.read()
        if url.startswith('http'):
            raise IOError('sem rede nos testes: ' + url)
        return super().load(url)


def valor(v):
    if isinstance(v, dict):
        if v.get('$nil'):
            return xsd.Nil
        if '$base64' in v:
            return base64.b64decode(v['$base64'])
        return {k: valor(x) for k, x in v.items()}
    if isinstance(v, list):
        return [valor(x) for x in v]
    return v


def main():
    wsdl, operacao, argumentos = sys.argv[1], sys.argv[2], json.loads(sys.argv[3])
    cliente = Client(wsdl, settings=Settings(strict=True), transport=TransporteLocal())
    mensagem = cliente.create_message(cliente.service, operacao,
                                      **{k: valor(v) for k, v in argumentos.items()})
    sys.stdout.write(etree.tostring(mensagem, encoding='unicode'))


main()
