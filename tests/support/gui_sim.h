// libporvel-sim.so for the window tests, loaded as the program loads its USB library: the
// program is pointed at it, and the test reaches its control entries (scenario, log, lists).
// A library or an entry that is missing fails the running test rather than crashing it.
#pragma once

#include <dlfcn.h>

#include <QString>
#include <QTest>
#include <QtGlobal>

#include "wire/frames.h"

namespace porvel::testing {

struct GuiSim {
    GuiSim() {
        qputenv("PORVEL_USB_LIBRARY", PORVEL_SIM_LIBRARY);
        handle = dlopen(PORVEL_SIM_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!handle) Fail(QStringLiteral("cannot load %1").arg(QString::fromLocal8Bit(dlerror())));
    }
    // Null, with the test failed, when the library or the entry is missing.
    template <typename Fn>
    Fn Entry(const char* name) const {
        void* entry = handle ? dlsym(handle, name) : nullptr;
        if (handle && !entry)
            Fail(QStringLiteral("%1 has no entry %2").arg(PORVEL_SIM_LIBRARY, name));
        return reinterpret_cast<Fn>(entry);
    }
    // False when the library is missing or the scenario does not parse.
    bool Load(const char* scenario) const {
        auto load = Entry<int (*)(const char*)>("porvel_sim_load_scenario");
        return load && load(scenario) == 0;
    }
    QString Log() const {
        auto log = Entry<const char* (*)()>("porvel_sim_log");
        return log ? QString::fromUtf8(log()) : QString();
    }
    template <typename Block>
    Block List(const char* entry) const {
        Block block{};
        if (auto read = Entry<int (*)(unsigned char*, int)>(entry))
            read(block.data(), static_cast<int>(block.size()));
        return block;
    }
    ObjectListBlock Objects() const { return List<ObjectListBlock>("porvel_sim_object_list"); }
    MaterialListBlock Materials() const {
        return List<MaterialListBlock>("porvel_sim_material_list");
    }

    void* handle = nullptr;

private:
    static void Fail(const QString& what) {
        QTest::qFail(qPrintable(QStringLiteral("Simulated instrument: ") + what), __FILE__,
                     __LINE__);
    }
};

}  // namespace porvel::testing
