// What --db accepts, what goes wrong when opening, and connections that break under a report.
#include "platform/sql/ConnectionSpec.h"
#include "platform/sql/Database.h"
#include "platform/sql/ErrorCodes.h"
#include "platform/sql/ProcedureRegistry.h"
#include "platform/sql/Quote.h"
#include "support/PgServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pravik::sql;

namespace {

ConnectionSpec parsed(const QString& text)
{
    QString error;
    const auto dbTarget = ConnectionSpec::parse(text, &error);
    EXPECT_TRUE(dbTarget.has_value()) << text.toStdString() << ": " << error.toStdString();
    return dbTarget.value_or(ConnectionSpec());
}

QString parseError(const QString& text)
{
    QString error;
    EXPECT_FALSE(ConnectionSpec::parse(text, &error).has_value()) << text.toStdString();
    return error;
}

} // namespace

TEST(SqlConnectionSpec, SqliteFilesArePlainPathsOrSqliteUrls)
{
    EXPECT_EQ(parsed(QStringLiteral("/data/firma.db")).backend, Backend::SQLite);
    EXPECT_EQ(parsed(QStringLiteral("/data/firma.db")).path, "/data/firma.db");
    EXPECT_EQ(parsed(QStringLiteral("firma.db")).dialect, Dialect::SQLite);
    EXPECT_EQ(parsed(QStringLiteral("sqlite:/data/firma.db")).path, "/data/firma.db");
    EXPECT_EQ(parsed(QStringLiteral("sqlite:relative/x.db")).path, "relative/x.db");
    EXPECT_FALSE(parsed(QStringLiteral("firma.db")).createIfMissing);
    EXPECT_FALSE(parseError(QString()).isEmpty());
    EXPECT_FALSE(parseError(QStringLiteral("sqlite:")).isEmpty());
    EXPECT_TRUE(parseError(QStringLiteral("mysql://u@h/db")).contains(QStringLiteral("mysql")));
}

TEST(SqlConnectionSpec, PostgresUrlsLikeLibpq)
{
    const ConnectionSpec a = parsed(QStringLiteral("postgresql://ksiegowa:tajne%40haslo@db.lan:5433/firma"));
    EXPECT_EQ(a.backend, Backend::PostgreSQL);
    EXPECT_EQ(a.dialect, Dialect::PostgreSQL);
    EXPECT_EQ(a.user, "ksiegowa");
    EXPECT_EQ(a.password, "tajne@haslo");
    EXPECT_EQ(a.host, "db.lan");
    EXPECT_EQ(a.port, 5433);
    EXPECT_EQ(a.databaseName, "firma");
    EXPECT_FALSE(a.describe().contains(QStringLiteral("tajne")));

    const ConnectionSpec b = parsed(QStringLiteral("postgresql://me@localhost/firma?host=/run/postgresql&port=5434"));
    EXPECT_EQ(b.host, "/run/postgresql");
    EXPECT_EQ(b.port, 5434);

    qputenv("PGPASSWORD", "z_otoczenia");
    EXPECT_EQ(parsed(QStringLiteral("postgres://me@h/firma")).password, "z_otoczenia");
    qunsetenv("PGPASSWORD");

    EXPECT_TRUE(parseError(QStringLiteral("postgresql://me@h/")).contains(QStringLiteral("database")));
    EXPECT_FALSE(parseError(QStringLiteral("postgresql://me@h/db?port=abc")).isEmpty());
    EXPECT_FALSE(parseError(QStringLiteral("postgresql://me@h/db?sslmodez=1")).isEmpty());
}

TEST(SqlConnectionSpec, OdbcDsnOrConnectionStringWithDialect)
{
    const ConnectionSpec dsn = parsed(QStringLiteral("odbc://KSIEGI"));
    EXPECT_EQ(dsn.backend, Backend::Odbc);
    EXPECT_EQ(dsn.dialect, Dialect::TSql);
    EXPECT_EQ(dsn.odbcConnection, "DSN=KSIEGI");

    const ConnectionSpec tds = parsed(QStringLiteral(
        "odbc:DRIVER={FreeTDS};SERVER=sql.lan;PORT=1433;DATABASE=KSIEGI;UID=r;PWD={a;b};TDS_Version=7.4"));
    EXPECT_EQ(tds.dialect, Dialect::TSql);
    EXPECT_EQ(tds.odbcConnection, "DRIVER={FreeTDS};SERVER=sql.lan;PORT=1433;DATABASE=KSIEGI;UID=r;PWD={a;b};TDS_Version=7.4");
    EXPECT_FALSE(tds.describe().contains(QStringLiteral("a;b")));

    const ConnectionSpec psql = parsed(QStringLiteral("odbc:DRIVER={PostgreSQL Unicode};SERVER=/tmp;DATABASE=x;dialect=postgresql"));
    EXPECT_EQ(psql.dialect, Dialect::PostgreSQL);
    EXPECT_FALSE(psql.odbcConnection.contains(QStringLiteral("dialect")));
    EXPECT_EQ(parsed(QStringLiteral("odbc://KSIEGI;dialect=sqlite")).dialect, Dialect::SQLite);

    EXPECT_TRUE(parseError(QStringLiteral("odbc://KSIEGI;dialect=oracle")).contains(QStringLiteral("oracle")));
    EXPECT_FALSE(parseError(QStringLiteral("odbc:")).isEmpty());
    EXPECT_FALSE(parseError(QStringLiteral("odbc:just words")).isEmpty());
}

TEST(SqlQuote, TextsAreQuotedWithDoubledQuotesAndNoNul)
{
    EXPECT_EQ(sqlText(u"O'Brien"), "'O''Brien'");
    EXPECT_EQ(sqlText(u""), "''");
    EXPECT_EQ(sqlText(u"''"), "''''''");
    EXPECT_EQ(sqlText(QStringView(QString::fromUtf8("a\0b", 3))), "'ab'");
    EXPECT_EQ(sqlNumber(-36163), "-36163");
}

TEST(SqlCallStatement, ParsesNamesAndArguments)
{
    const auto c = parseCall(QStringLiteral("CALL OBROTOWKA_RAPORT ('jan',1,-7,80000,'PLN',0,'20''1%',0,1.50,'')"));
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->name, "OBROTOWKA_RAPORT");
    ASSERT_EQ(c->args.size(), 10);
    EXPECT_EQ(c->args[0], QVariant(QStringLiteral("jan")));
    EXPECT_EQ(c->args[1], QVariant(qlonglong(1)));
    EXPECT_EQ(c->args[2], QVariant(qlonglong(-7)));
    EXPECT_EQ(c->args[6], QVariant(QStringLiteral("20'1%")));
    EXPECT_EQ(c->args[8].toString(), "1.50");
    EXPECT_EQ(c->args[9], QVariant(QString()));
    EXPECT_EQ(odbcCallEscape(*c), "{CALL OBROTOWKA_RAPORT ('jan',1,-7,80000,'PLN',0,'20''1%',0,1.50,'')}");

    EXPECT_EQ(parseCall(QStringLiteral("call x;"))->args.size(), 0);
    EXPECT_EQ(parseCall(QStringLiteral("  Call Ustal(1, 'a,b' ) ;"))->args.size(), 2);
    EXPECT_TRUE(parseCall(QStringLiteral("CALL P (NULL)"))->args[0].isNull());
    EXPECT_TRUE(isCall(QStringLiteral("  call P(1)")));
    EXPECT_FALSE(isCall(QStringLiteral("select 'CALL P'")));
    EXPECT_FALSE(isCall(QStringLiteral("calls")));

    for (const char* bad : {"CALL", "CALL P (1", "CALL P ('a)", "CALL P (1,)", "CALL P (1) extra", "CALL P (abc)"})
        EXPECT_FALSE(parseCall(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(SqlOpen, SqliteFilesMustExistAndBeDatabases)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("brak.db"));
    Database missing(ConnectionSpec::sqliteFile(path));
    Cursor c = missing.exec(QStringLiteral("select 1"));
    EXPECT_EQ(c.errorCode(), kDriverError);
    EXPECT_TRUE(c.errorText().contains(path)) << c.errorText().toStdString();
    EXPECT_FALSE(QFile::exists(path));

    QFile junk(dir.filePath(QStringLiteral("notatki.txt")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    Database notDb(ConnectionSpec::sqliteFile(junk.fileName()));
    EXPECT_FALSE(notDb.open());
    EXPECT_TRUE(notDb.lastError().contains(QStringLiteral("not"))) << notDb.lastError().toStdString();

    Database created(ConnectionSpec::sqliteFile(path, true));
    EXPECT_TRUE(created.exec(QStringLiteral("create table T (a integer)")).ok());
    EXPECT_TRUE(QFile::exists(path));

    Database none(ConnectionSpec{});
    EXPECT_TRUE(none.exec(QStringLiteral("select 1")).errorText().contains(QStringLiteral("--db")));
}

TEST(SqlOpen, UnreachableServerSaysWhich)
{
    QTemporaryDir dir; // a socket folder with no server in it
    Database db(*ConnectionSpec::parse(QStringLiteral("postgresql://u@localhost:6543/firma?host=") + dir.path()));
    Cursor c = db.exec(QStringLiteral("select 1"));
    EXPECT_EQ(c.errorCode(), kDriverError);
    EXPECT_TRUE(c.errorText().contains(QStringLiteral("firma"))) << c.errorText().toStdString();
}

TEST(SqlOpen, DroppedPostgresConnectionIsReportedAndReopened)
{
    auto& server = pravik::test::PgServer::instance();
    ASSERT_TRUE(server.ok());
    const ConnectionSpec dbTarget = server.createDatabaseSpec();
    Database victim(dbTarget);
    Database admin(dbTarget);
    Cursor pid = victim.exec(QStringLiteral("select pg_backend_pid()"));
    ASSERT_TRUE(pid.next()) << pid.errorText().toStdString();
    Cursor kill = admin.exec(QStringLiteral("select pg_terminate_backend(%1)").arg(pid.value(0).toLongLong()));
    ASSERT_TRUE(kill.next()) << kill.errorText().toStdString();
    ASSERT_TRUE(kill.value(0).toBool());

    Cursor broken = victim.exec(QStringLiteral("select 1"));
    EXPECT_EQ(broken.errorCode(), kDriverError);
    EXPECT_TRUE(broken.errorText().contains(QStringLiteral("connection"), Qt::CaseInsensitive)) << broken.errorText().toStdString();
    EXPECT_EQ(victim.lastErrorCode(), kDriverError);

    Cursor again = victim.exec(QStringLiteral("select 41+1"));
    ASSERT_TRUE(again.next()) << again.errorText().toStdString();
    EXPECT_EQ(again.value(0).toInt(), 42);
}
