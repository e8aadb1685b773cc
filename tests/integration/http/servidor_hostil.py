"""A loopback peer that answers as a wrong, compromised or spoofed server would, for the tests
of the HTTP client under the SOAP proxy and the Pix client.

usage: servidor_hostil.py PASTA REGISTRO
PASTA holds ca.pem, servidor.pem/.key (localhost, 127.0.0.1), nome-errado.pem/.key (another
host name) and corpos/ (canned bodies). Listens on four loopback ports and prints
"PORTAS A B C H": A and B are HTTPS with the valid certificate (client certificates optional and
recorded), C is HTTPS with the certificate of another name, H is plain HTTP. Every request is
appended to REGISTRO as a JSON line. Serves until its standard input closes.

The first segment of the path chooses the answer; the rest is ignored, so that a client can put
the segment in front of its own paths:
  /ok/...                 a token for token paths, else a small location/charge object
  /token-aspas/...        a token holding a quote        /token-numero/...  a token as a number
  /redireciona/S/ALVO/... status S to ALVO: outro-host, outra-porta, http, barra-dupla,
                          relativo, host-nu (every target path holds a segment "alvo",
                          answered like /ok)
  /alvo/...               where redirects lead; answers like /ok
  /bomba/...              a 256 MiB run of zeros, gzip-compressed to some 260 KB
  /enorme/...             200 MiB with its length announced  /enorme-sem-tamanho/... without
  /lento/...              one byte every half second
  /profundo/...           JSON nested 200,000 levels deep
  /tipo-errado/...        a JSON object whose members have the wrong kinds
  /nao-objeto/...         a JSON array where an object is expected
  /corpo/NOME/...         the file corpos/NOME as text/xml (status 200)
"""

import json
import os
import ssl
import sys
import threading
import time
import urllib.parse
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

PASTA, REGISTRO = sys.argv[1], sys.argv[2]
trava = threading.Lock()
portas = {}
bomba = []

TOKENS = {"token-aspas": 'abc"SEGREDO-DEPOIS-DA-ASPA', "token-numero": 98765432101234}


def gzip_de_zeros(mebibytes):
    compressor = zlib.compressobj(9, zlib.DEFLATED, 31)
    zeros = bytes(1 << 20)
    partes = [compressor.compress(zeros) for _ in range(mebibytes)]
    partes.append(compressor.flush())
    return b"".join(partes)


def alvo(nome, host):
    a, b, h = portas["A"], portas["B"], portas["H"]
    return {"outro-host": f"https://127.0.0.1:{a}/alvo",
            "outra-porta": f"https://localhost:{b}/alvo",
            "http": f"http://localhost:{h}/alvo",
            "barra-dupla": f"//127.0.0.1:{a}/alvo",
            "relativo": "/alvo/relativo",
            "host-nu": "www.outro.exemplo/alvo"}[nome]


class Tratador(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def do_GET(self):
        self.tratar()

    do_POST = do_PUT = do_PATCH = do_DELETE = do_GET

    def tratar(self):
        tamanho = int(self.headers.get("Content-Length") or 0)
        corpo = self.rfile.read(tamanho).decode("utf-8", "replace") if tamanho else ""
        caminho = urllib.parse.urlsplit(self.path).path
        certificado = hasattr(self.connection, "getpeercert") and bool(
            self.connection.getpeercert())
        with trava, open(REGISTRO, "a", encoding="utf-8") as f:
            f.write(json.dumps({"porta": self.server.server_address[1], "metodo": self.command,
                                "caminho": caminho,
                                "cabecalhos": {k.lower(): v for k, v in self.headers.items()},
                                "corpo": corpo, "certificado": certificado}) + "\n")
        partes = caminho.strip("/").split("/")
        try:
            self.responder(partes)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass

    def enviar(self, status, corpo, tipo="application/json", cabecalhos=()):
        self.send_response(status)
        self.send_header("Content-Type", tipo)
        for nome, valor in cabecalhos:
            self.send_header(nome, valor)
        self.send_header("Content-Length", str(len(corpo)))
        self.end_headers()
        self.wfile.write(corpo)

    def json(self, dados, status=None):
        if status is None:
            status = 201 if self.command in ("POST", "PUT") else 200
        self.enviar(status, json.dumps(dados).encode())

    def responder(self, partes):
        caso = partes[0]
        token = caminho_de_token(partes)
        if caso in TOKENS or (caso in ("ok", "alvo") and token):
            valor = TOKENS.get(caso, "token-do-servidor-hostil")
            return self.json({"access_token": valor, "refresh_token": valor,
                              "expires_in": 300}, 200)
        if caso in ("ok", "alvo") or (caso == "redireciona" and "alvo" in partes):
            return self.json({"id": 1, "txid": "HOSTIL0000000000000000000001",
                              "location": "pix.exemplo.com.br/qr/v2/hostil", "tipoCob": "cob",
                              "status": "ATIVA"})
        if caso == "redireciona":
            return self.enviar(int(partes[1]), b"", cabecalhos=[
                ("Location", alvo(partes[2], self.headers.get("Host")))])
        if caso == "bomba":
            return self.enviar(200, bomba[0], cabecalhos=[("Content-Encoding", "gzip")])
        if caso in ("enorme", "enorme-sem-tamanho"):
            bloco = b" " * (1 << 20)
            self.send_response(200)
            self.send_header("Content-Type", "text/xml")
            if caso == "enorme":
                self.send_header("Content-Length", str(200 * len(bloco)))
            self.end_headers()
            for _ in range(200):
                self.wfile.write(bloco)
            return None
        if caso == "lento":
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", "1000000")
            self.end_headers()
            for _ in range(240):
                self.wfile.write(b" ")
                self.wfile.flush()
                time.sleep(0.5)
            return None
        if caso == "profundo":
            n = 200000
            return self.enviar(200 if self.command == "GET" or token else 201,
                               b"[" * n + b"]" * n)
        if caso == "tipo-errado":
            return self.json({"id": {"numero": 1}, "txid": ["x"], "location": {"url": "x"},
                              "tipoCob": "cob", "status": {"ativa": True},
                              "pixCopiaECola": ["y"], "loc": "nao-e-objeto"})
        if caso == "nao-objeto":
            return self.json([1, 2, 3])
        if caso == "corpo":
            with open(os.path.join(PASTA, "corpos", partes[1]), "rb") as f:
                return self.enviar(200, f.read(), "text/xml; charset=utf-8")
        return self.json({"title": "Nao Encontrado", "status": 404, "detail": caso}, 404)


def caminho_de_token(partes):
    return partes[-2:] == ["as", "token.oauth2"] or partes[-2:] == ["api", "jwt"]


def servidor(certificado, chave, tls=True):
    httpd = ThreadingHTTPServer(("127.0.0.1", 0), Tratador)
    httpd.daemon_threads = True
    if tls:
        contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        contexto.load_cert_chain(os.path.join(PASTA, certificado), os.path.join(PASTA, chave))
        contexto.load_verify_locations(os.path.join(PASTA, "ca.pem"))
        contexto.verify_mode = ssl.CERT_OPTIONAL
        httpd.socket = contexto.wrap_socket(httpd.socket, server_side=True)
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    return httpd.server_address[1]


if __name__ == "__main__":
    # Made before the ports are announced, so that no client waits for it.
    bomba.append(gzip_de_zeros(256))
    portas["A"] = servidor("servidor.pem", "servidor.key")
    portas["B"] = servidor("servidor.pem", "servidor.key")
    portas["C"] = servidor("nome-errado.pem", "nome-errado.key")
    portas["H"] = servidor(None, None, tls=False)
    print("PORTAS %(A)d %(B)d %(C)d %(H)d" % portas, flush=True)
    sys.stdin.read()
