#pragma once
// What --db names: the database a process works on.
//
//   PATH or sqlite:PATH                      a SQLite file (the default backend)
//   postgresql://user[:password]@host[:port]/dbname[?host=/socket/dir]
//   postgres://...                           the same; the password may also come from PGPASSWORD
//   odbc://DSN[;dialect=...]                 a data source of the ODBC manager (odbc.ini)
//   odbc:DRIVER={...};KEY=VALUE;...          an ODBC connection string
//
// ODBC connections take "dialect=tsql|postgresql|sqlite" (a key of the connection string, or
// after the DSN): the language of the server behind the driver. tsql is the default, and means
// statements go to the server as they are and CALLs become "{CALL name (args)}".
//
// SQL Server through FreeTDS (Debian package tdsodbc):
//   --db 'odbc:DRIVER={FreeTDS};SERVER=sql.example.lan;PORT=1433;DATABASE=KSIEGI;
//         UID=raporty;PWD=secret;TDS_Version=7.4;dialect=tsql'
// The FreeTDS driver must be known to unixODBC (odbcinst.ini names /usr/lib/x86_64-linux-gnu/
// odbc/libtdsodbc.so; "odbcinst -q -d" lists the drivers). Or define a DSN in odbc.ini and use
// odbc://DSN.
//
// PostgreSQL through psqlODBC (package odbc-postgresql):
//   --db 'odbc:DRIVER={PostgreSQL Unicode};SERVER=/run/postgresql;DATABASE=ksiegi;dialect=postgresql'
#include "platform/sql/Dialect.h"

#include <QString>
#include <optional>

namespace pravik::sql {

enum class Backend { SQLite, PostgreSQL, Odbc };

struct ConnectionSpec {
    Backend backend = Backend::SQLite;
    // The language statements must be written in for this server.
    Dialect dialect = Dialect::SQLite;

    // SQLite: the database file.
    QString path;
    // SQLite: create the file when it does not exist (database initialisation only). Otherwise a
    // missing file is an error, so that a mistyped path never yields an empty database.
    bool createIfMissing = false;

    // PostgreSQL: host name or socket folder (starts with "/"), port 0 = driver default.
    QString host;
    int port = 0;
    QString user;
    QString password;
    QString databaseName;

    // ODBC: a DSN or a full connection string (without our own "dialect" key).
    QString odbcConnection;

    // Parses what --db names. On failure returns nullopt and a message for the user in *error.
    static std::optional<ConnectionSpec> parse(const QString& text, QString* error = nullptr);
    // A SQLite file (the common case in tests and tools).
    static ConnectionSpec sqliteFile(const QString& path, bool createIfMissing = false);

    // For messages: what it points at, without the password.
    QString describe() const;
};

} // namespace pravik::sql
