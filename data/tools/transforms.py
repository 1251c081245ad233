#!/usr/bin/env python3
"""Expands transforms.def into the 28 transformation files under data/transforms/.

Run once after changing the definitions: python3 data/tools/transforms.py
Each file: ISO-8859-1, CR LF between lines, no line end after the closing root tag.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, '..', 'transforms')
DECLARATION = '<?xml version="1.0" encoding="ISO-8859-1"?>'


class Dataset:
    def __init__(self, name, path, row_name=None):
        self.name, self.path, self.row_name = name, path, row_name or name
        self.fields = []    # (name, type, width, source, schema type) or (name, 'nested', Dataset)
        self.dropped = []   # (source, schema type)


class File:
    def __init__(self, name, direction, encoding, decl):
        self.name, self.direction, self.encoding, self.decl = name, direction, encoding, decl
        self.main = None


FIELD = re.compile(r'(\w+) (string|i4|i2)(?: (\d+))?(?: (\S*@\w+))?(?: \{(xs:\w+)\})?')
NESTED = re.compile(r'(\w+) nested (\S+)(?: ROW(\w+))?')
DROPPED = re.compile(r'- (\S*@\w+)(?: \{(xs:\w+)\})?')


def parse(text):
    files = []
    stack = []  # (indent, dataset)
    for number, line in enumerate(text.splitlines(), 1):
        if not line.strip() or line.startswith('#'):
            continue
        if line.startswith('== '):
            name, direction, encoding, decl = line[3:].split()
            files.append(File(name, direction, None if encoding == '-' else encoding, decl == 'decl'))
            stack = []
            continue
        indent = len(line) - len(line.lstrip())
        body = line.strip()
        f = files[-1]
        if f.main is None:
            f.main = Dataset(None, body)
            stack = [(0, f.main)]
            continue
        while stack[-1][0] >= indent:
            stack.pop()
        owner = stack[-1][1]
        m = NESTED.fullmatch(body) or FIELD.fullmatch(body) or DROPPED.fullmatch(body)
        if not m:
            sys.exit(f'transforms.def:{number}: cannot read "{body}"')
        if m.re is NESTED:
            child = Dataset(m.group(1), m.group(2), m.group(3))
            owner.fields.append((m.group(1), 'nested', child))
            stack.append((indent, child))
        elif m.re is FIELD:
            name, ftype, width, source, schema = m.groups()
            owner.fields.append((name, ftype, width, source or '@' + name, schema or 'xs:string'))
        else:
            owner.dropped.append((m.group(1), m.group(2) or 'xs:string'))
    return files


def attr_escape(text):
    return text.replace('&', '&amp;').replace('<', '&lt;').replace('"', '&quot;')


# ---- Data packets ---------------------------------------------------------------------------

def field_lines(dataset, indent):
    lines = []
    pad = ' ' * indent
    for field in dataset.fields:
        if field[1] == 'nested':
            lines.append(f'{pad}<FIELD attrname="{field[0]}" fieldtype="nested">')
            lines.append(f'{pad}  <FIELDS>')
            lines += field_lines(field[2], indent + 4)
            lines.append(f'{pad}  </FIELDS>')
            lines.append(f'{pad}  <PARAMS/>')
            lines.append(f'{pad}</FIELD>')
        else:
            name, ftype, width = field[:3]
            width_attr = f' WIDTH="{width}"' if width else ''
            lines.append(f'{pad}<FIELD attrname="{name}" fieldtype="{ftype}"{width_attr}/>')
    return lines


def data_packet(dataset, params='<PARAMS/>'):
    return ['<?xml version="1.0"?>', '<DATAPACKET Version="2.0">', '  <METADATA>', '    <FIELDS>'] + \
        field_lines(dataset, 6) + ['    </FIELDS>', f'    {params}', '  </METADATA>', '  <ROWDATA/>',
                                   '</DATAPACKET>']


# ---- Schema of the document -----------------------------------------------------------------

class Element:
    def __init__(self, name):
        self.name, self.repeated, self.children, self.attributes = name, False, {}, {}

    def child(self, name):
        return self.children.setdefault(name, Element(name))


def walk(element, path):
    for name in [p for p in path.split('\\') if p]:
        element = element.child(name)
    return element


def add_selects(element, dataset):
    for field in dataset.fields:
        if field[1] == 'nested':
            row = walk(element, field[2].path)
            row.repeated = True
            add_selects(row, field[2])
        else:
            add_attribute(element, field[3], field[4])
    for source, schema in dataset.dropped:
        add_attribute(element, source, schema)


def add_attribute(element, source, schema):
    path, attribute = source.split('@')
    walk(element, path).attributes.setdefault(attribute, schema)


def schema_lines(element, indent):
    pad = ' ' * indent
    occurs = ' minOccurs="0" maxOccurs="unbounded"' if element.repeated else ''
    lines = [f'{pad}<xs:element name="{element.name}"{occurs}>', f'{pad}  <xs:complexType>']
    if element.children:
        lines.append(f'{pad}    <xs:sequence>')
        for child in element.children.values():
            lines += schema_lines(child, indent + 6)
        lines.append(f'{pad}    </xs:sequence>')
    for name, schema in element.attributes.items():
        lines.append(f'{pad}    <xs:attribute name="{name}" type="{schema}"/>')
    lines += [f'{pad}  </xs:complexType>', f'{pad}</xs:element>']
    return lines


def schema(f):
    names = [p for p in f.main.path.split('\\') if p]
    root = Element(names[0])
    rows = walk(root, '\\'.join(names[1:]))
    if rows is not root:
        rows.repeated = True
    add_selects(rows, f.main)
    return ['<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">'] + schema_lines(root, 2) + \
        ['</xs:schema>']


# ---- Selections -----------------------------------------------------------------------------

def to_cds_selects(dataset, indent):
    pad = ' ' * indent
    lines = []
    for field in dataset.fields:
        if field[1] != 'nested':
            lines.append(f'{pad}<Select dest="@{field[0]}" from="{attr_escape(field[3])}"/>')
    for source, _ in dataset.dropped:
        lines.append(f'{pad}<Select dest="{source}" from="{source}"/>')
    for field in dataset.fields:
        if field[1] == 'nested':
            child = field[2]
            lines.append(f'{pad}<SelectEach dest="{child.name}\\ROW{child.row_name}" from="{child.path}">')
            lines += to_cds_selects(child, indent + 2)
            lines.append(f'{pad}</SelectEach>')
    return lines


def cdata(lines):
    return '<![CDATA[' + '\r\n'.join(lines) + ']]>'


def build(f):
    root_name = [p for p in f.main.path.split('\\') if p][0]
    encoding = f' DataEncoding="{f.encoding}"' if f.encoding else ''
    lines = [DECLARATION] if f.decl else []
    lines += ['<XmlTransformation Version="1.0">', f'  <Transform Direction="{f.direction}"{encoding}>']
    if f.direction == 'ToCds':
        lines.append(f'    <SelectEach dest="DATAPACKET\\ROWDATA\\ROW" from="{f.main.path}">')
        lines += to_cds_selects(f.main, 6)
    else:
        lines.append(f'    <SelectEach from="DATAPACKET\\ROWDATA\\ROW" dest="{f.main.path}">')
        lines += [f'      <Select from="@{field[0]}" dest="{field[3]}"/>' for field in f.main.fields]
    lines += ['    </SelectEach>', '  </Transform>',
              f'  <XmlSchema RootName="{root_name}">' + cdata(schema(f)) + '</XmlSchema>']
    if f.direction == 'ToCds':
        lines.append('  <CdsSkeleton/>')
        skeleton = data_packet(f.main)
    else:
        params = '<PARAMS DATASET_DELTA="TRUE"/>' if root_name == 'LoopStatus_History' else '<PARAMS/>'
        lines.append('  <CdsSkeleton>' + cdata(data_packet(f.main, params)) + '</CdsSkeleton>')
        item = f.main.path.split('\\')[-1]
        empty = ' '.join(f'{field[3][1:]}=""' for field in f.main.fields)
        skeleton = ['<!-- one item element per dataset row -->', f'<{root_name}>',
                    f'  <{item} {empty}/>', f'</{root_name}>']
    lines += ['  <XslTransform/>', '  <Skeleton>' + cdata(skeleton) + '</Skeleton>',
              '</XmlTransformation>']
    return '\r\n'.join(lines)


def main():
    with open(os.path.join(HERE, 'transforms.def'), encoding='ascii') as source:
        files = parse(source.read())
    if len(files) != 28:
        sys.exit(f'{len(files)} transformation files defined, expected 28')
    os.makedirs(OUT, exist_ok=True)
    for f in files:
        with open(os.path.join(OUT, f.name), 'wb') as out:
            out.write(build(f).encode('iso-8859-1'))


if __name__ == '__main__':
    main()
