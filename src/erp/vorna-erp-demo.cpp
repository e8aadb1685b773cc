// vorna-erp-demo LOCATION: creates the demo ERP database at LOCATION unless it is there.
#include "Error.h"
#include "ErpDatabase.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vorna-erp-demo"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Cria a base de dados de demonstração do ERP quando ela ainda não existe."));
    parser.addHelpOption();
    parser.addPositionalArgument(
        QStringLiteral("local"),
        QStringLiteral("sqlite:PASTA ou postgresql://USUARIO@SERVIDOR:PORTA/BASE"));
    // Handles --help itself and exits there.
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    // Exactly one location is required; otherwise the help text goes to stderr with exit code 2.
    if (parser.positionalArguments().size() != 1) {
        err << parser.helpText();
        return 2;
    }
    try {
        const auto location = vorna::erp::ErpLocation::parse(parser.positionalArguments().first());
        // An existing database is left untouched and counts as success, so running twice is
        // harmless.
        if (vorna::erp::databaseExists(location)) {
            out << "A base de dados já existe em " << location.toString() << ".\n";
            return 0;
        }
        vorna::erp::createDemoDatabase(location);
        out << "Base de dados de demonstração criada em " << location.toString() << ".\n";
        return 0;
    } catch (const vorna::Error &e) {
        err << e.message() << '\n';
        return 1;
    }
}
