// Building the page's elements.

// An element with its properties and children.
export const element = (tag, properties = {}, children = []) => {
    const e = Object.assign(document.createElement(tag), properties);
    e.append(...children);
    return e;
};

export const byId = (id) => document.getElementById(id);

// An SVG element with its attributes and text.
export const svgElement = (tag, attributes = {}, text = '') => {
    const e = document.createElementNS('http://www.w3.org/2000/svg', tag);
    for (const [k, v] of Object.entries(attributes))
        e.setAttribute(k, v);
    e.textContent = text;
    return e;
};
