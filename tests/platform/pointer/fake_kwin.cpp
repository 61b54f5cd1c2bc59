// A stand-in for KWin's input devices on a session bus: owns org.kde.KWin and serves
// /org/kde/KWin/InputDevice/<sysname> with the interface org.kde.KWin.InputDevice, devices and
// properties as the arguments say. It also records KDE's settings-changed signals.
//
//   fake_kwin 'event3;name=Gaming Mouse;vendor=4617;product=1;pointer=true;
//              pointerAcceleration=0;scrollFactor=1' 'event4;pointer=false' ...
//
// A device with the word "readonly" refuses every change. Prints "ready" once it owns the name.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QStringList>
#include <QVariantMap>
#include <cstdio>
#include <map>

namespace {

// Devices are served as sub-paths of this root because the object is registered with SubPath; the
// root itself answers only introspection and the control call.
constexpr char kRoot[] = "/org/kde/KWin/InputDevice";
constexpr char kDeviceInterface[] = "org.kde.KWin.InputDevice";
constexpr char kProperties[] = "org.freedesktop.DBus.Properties";
constexpr char kIntrospectable[] = "org.freedesktop.DBus.Introspectable";
// Interface of the Notifications control call, which is answered only at the root path and lets a
// test read back the recorded settings-changed signals.
constexpr char kControl[] = "org.devero.FakeKwin";

// The properties are exactly what GetAll returns and what Get and Set may touch; read_only comes
// from the "readonly" word and makes every Set answer PropertyReadOnly.
struct Device {
  QVariantMap properties;
  bool read_only = false;
};

// Picks the type from the property name, then from the text: name and sysName stay strings, vendor
// and product become unsigned, "true" and "false" become bools, and anything else becomes a
// double, so "0.2" gives 0.2 and text that is not a number gives 0.
QVariant ParseValue(const QString& name, const QString& text) {
  if (name == QLatin1String("name") || name == QLatin1String("sysName")) return text;
  if (name == QLatin1String("vendor") || name == QLatin1String("product")) return text.toUInt();
  if (text == QLatin1String("true") || text == QLatin1String("false"))
    return text == QLatin1String("true");
  return text.toDouble();
}

// Every message to the root or any path below it reaches handleMessage, which answers it through
// Answer.
class FakeKwin : public QDBusVirtualObject {
  Q_OBJECT

 public:
  explicit FakeKwin(std::map<QString, Device> devices) : devices_(std::move(devices)) {}

  // The root lists one child node per device, in the map's sorted sysname order. Every other path,
  // known device or not, gets the bare device interface element.
  QString introspect(const QString& path) const override {
    if (path != QLatin1String(kRoot)) return DeviceInterfaceXml();
    QString xml;
    for (const auto& [name, device] : devices_)
      xml += QStringLiteral("<node name=\"%1\"/>").arg(name);
    return xml;
  }

  // Sends whatever Answer built, reply or error, and returns true, so the bus library never sends
  // a reply of its own.
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    connection.send(Answer(message));
    return true;
  }

 public Q_SLOTS:
  // Connected in main to notifyChange from any sender, so each signal appends one "type category"
  // entry, for example "3 0".
  void OnNotifyChange(int type, int category) {
    notifications_ << QStringLiteral("%1 %2").arg(type).arg(category);
  }

 private:
  static QString DeviceInterfaceXml() {
    return QStringLiteral("<interface name=\"%1\"/>").arg(QLatin1String(kDeviceInterface));
  }

  // The checks run in order. Introspection is answered for any path, then the control call at the
  // root. Only after that must the message be a Properties call on the device interface for a
  // known device; anything else gets UnknownObject.
  QDBusMessage Answer(const QDBusMessage& m) {
    const QString path = m.path();
    const QList<QVariant> args = m.arguments();
    if (m.interface() == QLatin1String(kIntrospectable)) {
      return m.createReply(QStringLiteral("<node>%1</node>").arg(introspect(path)));
    }
    if (path == QLatin1String(kRoot) && m.interface() == QLatin1String(kControl) &&
        m.member() == QLatin1String("Notifications")) {
      return m.createReply(notifications_);
    }
    // The device is looked up by the last path segment. At the root that segment is "InputDevice",
    // and the path check below rejects the root regardless.
    const QString sys = path.section(QLatin1Char('/'), -1);
    auto it = devices_.find(sys);
    if (path == QLatin1String(kRoot) || it == devices_.end() ||
        m.interface() != QLatin1String(kProperties) || args.isEmpty() ||
        args[0].toString() != QLatin1String(kDeviceInterface)) {
      return m.createErrorReply(QDBusError::UnknownObject, path);
    }
    Device& device = it->second;
    if (m.member() == QLatin1String("GetAll")) return m.createReply(device.properties);
    // Get and Set need a property that already exists, so Set can change values but never add a
    // property.
    if (args.size() < 2 || !device.properties.contains(args[1].toString()))
      return m.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("no such property"));
    const QString name = args[1].toString();
    if (m.member() == QLatin1String("Get"))
      return m.createReply(QVariant::fromValue(QDBusVariant(device.properties[name])));
    // Set needs exactly interface, name and value. A Set with any other argument count falls
    // through to UnknownMethod.
    if (m.member() == QLatin1String("Set") && args.size() == 3) {
      if (device.read_only)
        return m.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"),
                                  name);
      // The new value replaces the old one with whatever type the caller sent.
      device.properties[name] = args[2].value<QDBusVariant>().variant();
      return m.createReply();
    }
    return m.createErrorReply(QDBusError::UnknownMethod, m.member());
  }

  std::map<QString, Device> devices_;
  // Kept in arrival order and returned whole by the Notifications call.
  QStringList notifications_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::map<QString, Device> devices;
  // Each argument after the program name describes one device: its sysname, then ';'-separated
  // items.
  for (const QString& argument : app.arguments().mid(1)) {
    // Splitting always yields at least one part, so parts[0] exists even for an empty argument.
    const QStringList parts = argument.split(QLatin1Char(';'));
    Device device;
    device.properties[QStringLiteral("sysName")] = parts[0];
    for (const QString& part : parts.mid(1)) {
      // Trimming allows blanks after the ';', as in the multi-line usage example.
      const QString item = part.trimmed();
      if (item == QLatin1String("readonly")) {
        device.read_only = true;
        continue;
      }
      // The name is the text before the first '='. The value is everything after it, including any
      // later '='.
      const QString name = item.section(QLatin1Char('='), 0, 0);
      device.properties[name] = ParseValue(name, item.section(QLatin1Char('='), 1));
    }
    // A sysname given twice keeps only the later device.
    devices[parts[0]] = device;
  }

  QDBusConnection bus = QDBusConnection::sessionBus();
  FakeKwin kwin(std::move(devices));
  // The object and the signal are in place before the name is claimed, so once a client sees
  // org.kde.KWin owned, its paths already answer. Any failure prints the bus error and exits 1
  // without printing "ready".
  if (!bus.registerVirtualObject(QLatin1String(kRoot), &kwin, QDBusConnection::SubPath) ||
      !bus.connect(QString(), QStringLiteral("/KGlobalSettings"),
                   QStringLiteral("org.kde.KGlobalSettings"), QStringLiteral("notifyChange"), &kwin,
                   SLOT(OnNotifyChange(int, int))) ||
      !bus.registerService(QStringLiteral("org.kde.KWin"))) {
    std::fprintf(stderr, "fake_kwin: %s\n", qPrintable(bus.lastError().message()));
    return 1;
  }
  // The flush matters when stdout is a pipe, since a waiting reader needs the line before the
  // event loop starts.
  std::printf("ready\n");
  std::fflush(stdout);
  return app.exec();
}

#include "fake_kwin.moc"
