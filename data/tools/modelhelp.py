#!/usr/bin/env python3
"""Writes the help pages of the loop device models from the device database under data/devicedb/.

Run after changing the models or their device types: python3 data/tools/modelhelp.py
Two pages per model name, in the addressable help folder: Device_Model_<name>.HTM (the model list
of the loop device window and a device's Model row) and Device_Device_Type_<name>.HTM (a device's
Device Type row). The variants of a model share its name and so its pages. The pages are committed.
"""
import os
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
DB = os.path.join(HERE, '..', 'devicedb')
OUT = os.path.join(HERE, '..', 'help', 'EN_US_Tovra_QORV_EMBED', 'Embedded_Topics', 'Tovra')

# Another name under which an edition sells a model: it shows the model's pages under its own name.
SOLD_AS = {'M87': 'P87'}

NUMBERS = {1: 'one address', 2: 'two addresses', 6: 'six addresses (a group of relays)'}


def rows(table, element):
    return ET.parse(os.path.join(DB, table)).getroot().iter(element)


def models():
    """{name: (detector, addresses, [PanelModelID, ...])} of both model tables, in table order."""
    found = {}
    for table in ('tblModels.XML', 'tblModelsLutre.XML'):
        for row in rows(table, 'Model'):
            name = row.get('Name')
            if row.get('PanelModelID') == '0':
                continue
            detector, addresses, ids = found.setdefault(
                name, (row.get('Detector') == '1', int(row.get('NumberAddresses')), []))
            if int(row.get('PanelModelID')) not in ids:
                ids.append(int(row.get('PanelModelID')))
    return found


def device_types():
    """{PanelModelID: [caption, ...]} in table order, each caption once."""
    captions = {row.get('DeviceTypeID'): row.get('UserDeviceType') for row in rows('tblDeviceTypes.XML', 'DeviceType')}
    offered = {}
    for row in rows('tblDeviceTypeLists.XML', 'DevTypeList'):
        caption = captions[row.get('DeviceTypeID')]
        types = offered.setdefault(int(row.get('PanelModelID')), [])
        if caption not in types:
            types.append(caption)
    return offered


def page(title, paragraphs):
    body = '\n'.join('<p>%s</p>' % p for p in paragraphs)
    return '<html>\n<body>\n<h3>%s</h3>\n%s\n</body>\n</html>\n' % (title, body)


def write(topic, text):
    with open(os.path.join(OUT, topic + '.HTM'), 'w', encoding='latin-1', newline='\n') as f:
        f.write(text)


def main():
    offered = device_types()
    for name, (detector, addresses, ids) in models().items():
        types = []
        for panel_model in ids:
            types += [t for t in offered.get(panel_model, []) if t not in types]
        kind = 'detector' if detector else 'module'
        where = 'Detectors' if detector else 'Modules'
        choices = ', '.join(types)
        for shown in [name] + ([SOLD_AS[name]] if name in SOLD_AS else []):
            write('Device_Model_' + shown, page(shown, [
                'A %s that takes %s on the loop. Drag it from the %s list of the loop device window onto '
                'an address, or select the address and press <b>Add Device</b>.' % (kind, NUMBERS[addresses], where),
                'It works as one of these device types: %s.' % choices]))
        write('Device_Device_Type_' + name, page('Device Type', [
            'What the %s does on the panel, and so how the panel treats what it reports or what turns it '
            'on. The type decides which of the other rows the device shows.' % name,
            'The types of the %s: %s.' % (name, choices)]))


if __name__ == '__main__':
    main()
